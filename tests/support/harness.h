// Plays the game's scenes headless, frame by frame, for tests: a fresh run with an in-memory
// preferences store (or a folder), the game's scenes registered, and the developer log captured.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/platform/notifications.h"
#include "src/platform/prefs_store.h"
#include "tests/support/recording_platform.h"

namespace test {

class Harness {
 public:
  static constexpr float kFrame = 1.0f / 60;

  // A new run with the game's scenes; nothing is loaded yet.
  Harness();
  ~Harness();

  eng::World world;
  platform::MemoryPrefsStore prefs;
  // Recording stand-ins for everything that would leave the process.
  RecordingHttp http;
  RecordingMailer mailer;
  RecordingUrlOpener urlOpener;
  platform::MemoryNotifications notifications;
  eng::LogCapture log;

  // Loads a scene at once, by name or build position.
  void open(std::string_view scene) { world.loadSceneNow(scene); }
  void open(int buildPosition) { world.loadSceneNow(buildPosition); }
  // Steps frames of 1/60 s of real time.
  void frames(int n);
  void seconds(double s) { frames(int(s / kFrame + 0.5)); }
  // Steps frames until `done` holds; false if it did not within `maxSeconds` of real time.
  bool runUntil(const std::function<bool()>& done, double maxSeconds);
  // Steps until the named scene is open; returns the game time at which it opened, or -1.
  double runUntilScene(std::string_view scene, double maxSeconds);

  std::string scene() const;
  // Presses the UI button on the active object of that name as a player's tap would (nothing
  // happens if it is not interactable). False when there is no such button.
  bool press(std::string_view buttonObject);
  // Opens the play scene at `level` (unlocked) and closes its help panels as a player starts it;
  // false when one of them does not close.
  bool startLevel(int level);
  eng::GameObject* find(std::string_view name) const { return eng::GameObject::find(name); }
};

// A kinematic box of 2 x 1 x 4 m tagged `tag` at `at`: a stand-in vehicle to move into zones.
eng::GameObject* taggedBox(const std::string& name, const char* tag, eng::Vec3 at);

}  // namespace test
