// The phone itself as the game sees it: who the app is, keeping the screen on while a level
// plays, the local clock and the one random source of the game (seeded by tests for repeatable
// runs).
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

namespace platform {

// The wall clock read in the player's time zone.
struct LocalTime {
  int year = 0;
  int month = 0;    // 1..12
  int day = 0;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;
  int second = 0;
  int weekday = 0;  // 0 = Sunday
};

class Device {
 public:
  // Seeded from the system's entropy.
  Device();

  // The settings app.product_name and app.package_id.
  std::string productName() const;
  std::string packageId() const;

  // Keeps the screen from dimming while on; the desktop stops the screensaver once the video
  // system is up, and otherwise only remembers the wish.
  void setKeepAwake(bool on);
  bool keepAwake() const { return keepAwake_; }

  std::chrono::system_clock::time_point now() const { return std::chrono::system_clock::now(); }
  LocalTime localTime() const { return toLocal(now()); }
  static LocalTime toLocal(std::chrono::system_clock::time_point t);

  // A uniformly drawn integer in [min, max); `min` when the range is empty.
  int randomInt(int min, int max);
  // Restarts the random sequence; the same seed gives the same draws.
  void seed(uint64_t seed) { random_.seed(seed); }

 private:
  bool keepAwake_ = false;
  std::mt19937_64 random_;
};

}  // namespace platform
