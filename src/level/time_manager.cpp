/*
 * Keeps the countdown in static values, with guiTime as the number that really counts. Start
 * registers the instance and loads the limit, OnGUI takes the frame's time off and refreshes the
 * text, and reaching zero leads to failLevel. Setting timerfalse skips the counting, so guiTime
 * then stays where it was.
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

void TimeManager::ResetTimer() {
  startTime = float(eng::Time::time());
  guiTime = float(limitFor(prefs().getInt(keys::CurrentLevel)));
}

void TimeManager::Start() {
  instance = this;
  ResetTimer();
}

void TimeManager::OnDestroy() {
  // A newer manager may have registered itself already, and its pointer must survive the end of
  // this one.
  if (instance.get() == this) instance = nullptr;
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
      guiTime = guiTime - eng::Time::deltaTime();
    }
    restSeconds = float(countDownSeconds) - guiTime;
    // While countDownSeconds is 0 the rest is guiTime with its sign turned, so ceil drops the
    // fraction: 95.4 s left gives -95.4, then -95, and the abs calls below make 01:35 of it.
    roundedRestSeconds = int(std::ceil(restSeconds.get()));
    displaySeconds = std::abs(roundedRestSeconds % 60);
    displayMinutes = std::abs(roundedRestSeconds / 60);
    text = format(displayMinutes, displaySeconds);
    if (TimerText) TimerText->text = text;
    if (guiTime <= 0) {
      countDownSeconds = 0;
      restSeconds = 0;
      guiTime = 0;
      timerfalse = true;
    }
  }
  if (guiTime <= 0) {
    eng::logInfo("Fail..");
    failLevel(FailReason::TimeUp);
  }
}
