/*
 * Reads the app's identity from the settings at each call, passes the keep-awake wish to SDL,
 * converts clock times to local calendar fields and draws from one generator.
 */
#include "src/platform/device.h"

#include <SDL.h>

#include <ctime>

#include "engine/app/settings.h"

namespace platform {

Device::Device() : random_(std::random_device{}()) {}

std::string Device::productName() const { return eng::Settings::get().value("app.product_name"); }
std::string Device::packageId() const { return eng::Settings::get().value("app.package_id"); }

void Device::setKeepAwake(bool on) {
  keepAwake_ = on;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: nothing to keep awake
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

LocalTime Device::toLocal(std::chrono::system_clock::time_point t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&secs, &tm);
  // The C fields count years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

int Device::randomInt(int min, int max) {
  // An empty range returns without using up a draw; otherwise (0, 3) yields 0, 1 or 2.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

}  // namespace platform
