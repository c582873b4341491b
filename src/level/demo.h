// Demo mode: left alone on the main menu for 30 s, the game plays a random unlocked level with
// the autopilot under a "Demo" caption, a different one each time. Any key, tap or controller
// input, or the level's end, returns to the main menu at once. Both ways go through the loading
// screen, as every scene change does. The demo plays on a scratch copy
// of the preferences (nothing is stored) and asks for no advert.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "src/platform/prefs_store.h"

class DemoMode {
 public:
  static constexpr float kIdleSeconds = 30;
  // True while a demo plays (the play scene shows the caption; no advert is asked for).
  static inline eng::RunStatic<bool> running{false};
  // The level the last demo played, which the next one does not repeat.
  static inline eng::RunStatic<int> lastLevel{0};

  // Picks the level and opens it; nothing happens if no unlocked level can be played.
  static void begin();
  // A level for the demo from the unlocked, playable ones, not the last one if there is another.
  static int pickLevel();
};

// On the main menu: counts the time without input and starts the demo after kIdleSeconds.
class DemoIdleTimer : public eng::Behaviour {
 public:
  void Update() override;
  float idleSeconds = 0;
};

// Kept alive while the demo plays: ends it on any input or at the level's end.
class DemoRunner : public eng::Behaviour {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  std::unique_ptr<platform::ScratchPrefsStore> scratch;
  platform::PrefsStore* saved = nullptr;  // the store to put back
  bool autopilotBefore = false;

 private:
  void end();
  bool ended_ = false;
};

// Whether the player touched anything this frame: a key, a finger or the mouse, the controller.
bool anyPlayerInput();
