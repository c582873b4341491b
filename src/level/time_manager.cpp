/*
 * Counts the level's time down in one shared Countdown. Start registers the timer and loads the
 * limit; OnGUI then takes off each frame's game time, rewrites the text and fails the level at
 * zero. TimerFalse halts the counting with the remaining time kept, so a stop before zero prevents
 * that failure.
 */
#include "src/level/time_manager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/flow/scene_names.h"
#include "src/level/fail_reason.h"
#include "src/level/level_table.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

TimeManager::TimeManager() { method("TimerFalse", &TimeManager::TimerFalse); }

int TimeManager::limitFor(int level) {
  const LevelRow* row = levelRow(level);
  return row ? row->timeLimit : 120;
}

// Leaves timerfalse alone: a timer that was stopped stays stopped, with the full limit showing as
// time left.
void TimeManager::ResetTimer() {
  countdown().startTime = float(eng::Time::time());
  countdown().limit = float(limitFor(prefs().getInt(keys::CurrentLevel)));
  countdown().guiTime = countdown().limit;
}

void TimeManager::Start() {
  countdown().instance = this;
  ResetTimer();
}

void TimeManager::OnDestroy() {
  // Only the registered timer clears the slot, so one that has started since keeps its place.
  if (countdown().instance == this) countdown().instance = nullptr;
}

std::string TimeManager::format(int minutes, int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

void TimeManager::OnGUI() {
  if (!timerfalse) {
    // One frame's game time a frame, however many GUI passes the frame has: counting per pass
    // would shorten every level whenever the player touches the screen.
    uint64_t frame = eng::Time::frameCount();
    if (frame != countedFrame_) {
      countedFrame_ = frame;
      countdown().guiTime = countdown().guiTime - eng::Time::deltaTime();
    }
    // With countDownSeconds at 0 this is the time left, negated: 67 s left gives -67, whose
    // remainder -7 and quotient -1 become "01:07" through abs.
    countdown().restSeconds = float(countDownSeconds) - countdown().guiTime;
    countdown().roundedRestSeconds = int(std::ceil(countdown().restSeconds));
    displaySeconds = std::abs(countdown().roundedRestSeconds % 60);
    displayMinutes = std::abs(countdown().roundedRestSeconds / 60);
    countdown().text = format(displayMinutes, displaySeconds);
    if (TimerText) TimerText->text = countdown().text;
    if (countdown().guiTime <= 0) {
      countDownSeconds = 0;
      countdown().restSeconds = 0;
      countdown().guiTime = 0;
      timerfalse = true;
    }
  }
  if (countdown().guiTime <= 0) {
    eng::logInfo("Fail..");
    failLevel(FailReason::TimeUp);
  }
}
