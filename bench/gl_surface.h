// The benchmarks' GL ES 3.0 context at 1280 x 720: offscreen (SDL's offscreen driver, a pbuffer)
// or in a window on the X display. Asking for the other surface closes the first.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/gl.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"

namespace bench {

enum class Surface { Offscreen, Window };

constexpr int kWidth = 1280, kHeight = 720;

struct GlSurface {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Surface surface{};
};

inline GlSurface& glSurface() {
  static GlSurface s;
  return s;
}

inline void closeSurface() {
  GlSurface& s = glSurface();
  if (!s.window) return;
  eng::gpu::contextDestroyed();
  SDL_GL_DeleteContext(s.context);
  SDL_DestroyWindow(s.window);
  SDL_Quit();
  s = {};
}

// False when that surface cannot be had (no display for a window).
inline bool useSurface(Surface want) {
  GlSurface& s = glSurface();
  if (s.window && s.surface == want) return true;
  closeSurface();
  if (want == Surface::Window && !std::getenv("DISPLAY")) return false;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, want == Surface::Offscreen ? "offscreen" : "x11");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // a benchmark polls no events: SIGTERM ends it
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | (want == Surface::Window ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  s.window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, flags);
  s.context = s.window ? SDL_GL_CreateContext(s.window) : nullptr;
  if (!s.context) {
    if (s.window) SDL_DestroyWindow(s.window);
    SDL_Quit();
    s = {};
    return false;
  }
  s.surface = want;
  SDL_GL_SetSwapInterval(0);
  eng::gpu::contextCreated();
  eng::Screen::setSize(kWidth, kHeight);
  return true;
}

// Shows the frame: the window's swap, then waits until the GPU is done with it.
inline void finishFrame() {
  SDL_GL_SwapWindow(glSurface().window);
  glFinish();
}

// One frame of 1/60 s of game time as the window runner makes it (clear, world frame, swap, the
// GPU finished); its real length in milliseconds. `worldMs`, when given, gets the world frame's
// own share: the game's work and the GL calls it makes, before the swap and the wait.
inline double runnerFrame(eng::World& world, double* worldMs = nullptr) {
  using Ms = std::chrono::duration<double, std::milli>;
  auto start = std::chrono::steady_clock::now();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  world.frame(1.0f / 60);
  eng::Input::get().beginFrame();
  if (worldMs) *worldMs = Ms(std::chrono::steady_clock::now() - start).count();
  finishFrame();
  return Ms(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
