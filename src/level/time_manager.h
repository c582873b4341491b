// The level's countdown: the limit for the chosen level counted down in game time, shown as
// minutes and seconds, and the level failed when it reaches zero.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

namespace eng {
class Text;
}

class TimeManager : public eng::Behaviour {
 public:
  static inline eng::RunStatic<TimeManager*> instance{nullptr};
  static inline eng::RunStatic<float> guiTime{0.0f};
  static inline eng::RunStatic<float> startTime{0.0f};
  static inline eng::RunStatic<float> restSeconds{0.0f};
  static inline eng::RunStatic<int> roundedRestSeconds{0};
  static inline eng::RunStatic<std::string> text{""};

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
  const std::string& GetTime() const { return text.get(); }
  float GetTimeFloat() const { return guiTime.get(); }
  // Stops the countdown: the level can no longer fail by time.
  void TimerFalse() { timerfalse = true; }
  // "MM:SS" of a whole number of seconds left (as the display rounds it).
  static std::string format(int minutes, int seconds);

 private:
  uint64_t countedFrame_ = 0;
};
