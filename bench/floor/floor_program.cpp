// The minimal program the game is measured against, on its own: an SDL2 window at 1280 x 720
// with a GL ES 3.0 context, drawing FloorDraw's lit cubes, swapping and finishing each frame.
//
//   floor_program [--triangles N] [--frames N] [--seconds S]
//
// It prints "window: first frame at N ms" (from the process's start, as the game's log line
// counts it) and, at the end, the median and 99th-percentile frame in milliseconds. With
// --seconds it keeps drawing that long (for a peak RSS beside a level run), else --frames frames.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/floor_draw.h"

namespace {

// Seconds since the kernel started this process (its start time in /proc/self/stat).
double processSeconds() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char buf[1024];
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  const char* p = std::strrchr(buf, ')');
  unsigned long long start = 0;
  if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                        &start) != 1)
    return -1;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(start) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  int triangles = 41000, frames = 300;
  double seconds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--triangles") triangles = std::max(12, std::atoi(argv[i + 1]));
    else if (a == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--seconds") seconds = std::atof(argv[i + 1]);
  }
  const int width = 1280, height = 720;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "floor: %s\n", SDL_GetError()), 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return std::fprintf(stderr, "floor: %s\n", SDL_GetError()), 1;
  SDL_GL_SetSwapInterval(0);
  std::vector<double> lengths;
  {
    bench::FloorDraw floor(triangles, width, height);
    auto begin = std::chrono::steady_clock::now();
    bool running = true;
    for (int i = 0; running; ++i) {
      auto start = std::chrono::steady_clock::now();
      floor.draw();
      SDL_GL_SwapWindow(window);
      glFinish();
      auto end = std::chrono::steady_clock::now();
      if (i == 0) std::fprintf(stderr, "window: first frame at %d ms\n", int(processSeconds() * 1000));
      lengths.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      for (SDL_Event e; SDL_PollEvent(&e);)
        if (e.type == SDL_QUIT) running = false;
      double elapsed = std::chrono::duration<double>(end - begin).count();
      running = running && (seconds > 0 ? elapsed < seconds : i + 1 < frames);
    }
    std::printf("floor: %d triangles, %zu frames\n", floor.triangles(), lengths.size());
  }
  std::vector<double> later(lengths.begin() + std::min<size_t>(1, lengths.size() - 1), lengths.end());
  std::sort(later.begin(), later.end());
  std::printf("floor: first frame %.2f ms, median %.2f ms, p99 %.2f ms\n", lengths[0], later[later.size() / 2],
              later[std::min(later.size() - 1, size_t(double(later.size()) * 0.99))]);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
