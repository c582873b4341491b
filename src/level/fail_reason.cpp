/*
 * Turns a failure reason into the screen's words, and stores the reason before asking for the
 * scene that shows it.
 */
#include "src/level/fail_reason.h"

#include "engine/core/world.h"
#include "src/flow/scene_names.h"

const char* failReasonText(FailReason why) {
  switch (why) {
    case FailReason::TimeUp: return "Time is up";
    case FailReason::Wrecked: return "The truck is wrecked";
    case FailReason::OffRoad: return "Off the road";
    case FailReason::MixSet: return "The hot mix has set";
    case FailReason::Unknown: break;
  }
  return "";
}

void failLevel(FailReason why) {
  lastFailReason = why;
  eng::loadScene(scenes::Fail);
}
