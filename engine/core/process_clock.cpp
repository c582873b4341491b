#include "engine/core/process_clock.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <time.h>
#include <unistd.h>
#endif

namespace eng {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The kernel's start time of the process is in clock ticks since boot.
double processSeconds() {
  static const double startSinceBoot = [] {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1.0;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // The fields after the command's closing parenthesis; the start time is the 22nd field.
    const char* p = std::strrchr(buf, ')');
    unsigned long long start = 0;
    if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                          &start) != 1)
      return -1.0;
    return double(start) / double(sysconf(_SC_CLK_TCK));
  }();
  timespec now;
  clock_gettime(CLOCK_BOOTTIME, &now);
  return startSinceBoot < 0 ? 0 : double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - startSinceBoot;
}
#else
double processSeconds() {
  static const auto first = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
}
#endif

}  // namespace eng
