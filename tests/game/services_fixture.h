// What the online-services tests share: recording stand-ins for what cannot run here (the ad
// SDKs, the native dialog, Android's package manager), a preferences store that remembers the
// order of writes and outlives a run (for second launches), and stepping in step with the wall
// clock for tests whose other end is a real server.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "src/platform/ads.h"
#include "src/platform/android.h"
#include "src/platform/dialog.h"
#include "src/platform/prefs_store.h"
#include "src/state/prefs.h"
#include "tests/support/harness.h"
#include "tests/support/recording_platform.h"

namespace services_test {

// Installed for the life of the object; the desktop's come back after it.
struct Doubles {
  test::RecordingAds ads;
  test::RecordingVideoAds video;
  test::RecordingDialogs dialogs;
  test::RecordingPackageManager packages;
  platform::Activity activity{packages};

  Doubles() {
    platform::installAds(&ads);
    platform::installVideoAds(&video);
    platform::installDialogs(&dialogs);
    platform::setCurrentActivity(&activity);
  }
  ~Doubles() {
    platform::installAds(nullptr);
    platform::installVideoAds(nullptr);
    platform::installDialogs(nullptr);
    platform::setCurrentActivity(nullptr);
  }
  Doubles(const Doubles&) = delete;
  Doubles& operator=(const Doubles&) = delete;

  // Interstitials created for one ad unit.
  int interstitialsOf(const std::string& unit) const {
    int n = 0;
    for (const auto& i : ads.interstitials) n += i->adUnitId() == unit;
    return n;
  }
};

// The device's store, outliving the runs that use it, keeping every key written in order.
class DeviceStore final : public platform::PrefsStore {
 public:
  bool hasKey(std::string_view key) const override { return store_.hasKey(key); }
  int32_t getInt(std::string_view key) const override { return store_.getInt(key); }
  std::string getString(std::string_view key, std::string_view def = {}) const override {
    return store_.getString(key, def);
  }
  void setInt(std::string_view key, int32_t value) override {
    writes.emplace_back(key);
    store_.setInt(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    writes.emplace_back(key);
    store_.setString(key, value);
  }
  std::vector<std::pair<std::string, std::string>> entries() const override { return store_.entries(); }

  std::vector<std::string> writes;

 private:
  platform::MemoryPrefsStore store_;
};

// Steps the harness at about its own pace in real time, so a real server at the other end gets
// the time the game would give it. False if `done` did not hold within `maxSeconds` of game time.
inline bool runUntilReal(test::Harness& h, const std::function<bool()>& done, double maxSeconds) {
  int limit = int(maxSeconds / test::Harness::kFrame + 0.5);
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    h.frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(int(test::Harness::kFrame * 1e6)));
  }
  return done();
}

}  // namespace services_test
