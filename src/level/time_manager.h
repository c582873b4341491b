// The level's countdown: the limit for the chosen level counted down in game time, shown as
// minutes and seconds, and the level failed when it reaches zero.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

namespace eng {
class Text;
}

class TimeManager;

// The countdown of the level being played, as the timer keeps it and the HUD reads it: one object
// for the run, put back with each new run.
struct Countdown {
  TimeManager* instance = nullptr;  // the level's timer while its scene lives
  float guiTime = 0;                // seconds left
  float startTime = 0;              // game time the countdown began
  float limit = 0;                  // the level's limit, s; 0 until a countdown has begun
  float restSeconds = 0;            // seconds used of the limit
  int roundedRestSeconds = 0;
  std::string text;  // "MM:SS" left
};

class TimeManager : public eng::Behaviour {
 public:
  // The countdown of this run.
  static Countdown& countdown() { return countdown_.ref(); }

  eng::Text* TimerText = nullptr;
  int displaySeconds = 0;
  int displayMinutes = 0;
  int countDownSeconds = 0;
  bool timerfalse = false;

  TimeManager();
  void Start() override;
  void OnGUI() override;
  void OnDestroy() override;

  // The limit of a level in seconds (120 for any level without its own).
  static int limitFor(int level);
  // Restarts the countdown with the current level's limit.
  static void ResetTimer();
  const std::string& GetTime() const { return countdown().text; }
  float GetTimeFloat() const { return countdown().guiTime; }
  // Stops the countdown: the level can no longer fail by time.
  void TimerFalse() { timerfalse = true; }
  // "MM:SS" of a whole number of seconds left (as the display rounds it).
  static std::string format(int minutes, int seconds);

 private:
  static inline eng::RunStatic<Countdown> countdown_{};
  uint64_t countedFrame_ = 0;
};
