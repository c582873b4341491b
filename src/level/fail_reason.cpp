#include "src/level/fail_reason.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/goal_guide.h"
#include "src/level/task_progress.h"

namespace {

constexpr float kCloseMetres = 25;   // about two truck lengths and a bay: the goal was in plain view
constexpr float kCloseShare = 0.8f;  // the task all but done
constexpr float kHalfShare = 0.4f;

// How near the vehicle in play came, from the guide's goal and the level's task bar. Distance
// counts only on the way to the level's last goal (the first of the guide's goals) with the bar,
// if the level has one, at least half full: standing by the first of ten crates is not nearly done.
FailNearness nearnessNow() {
  FailNearness n;
  if (TaskProgress* task = TaskProgress::instance.get().get()) n.taskShare = task->fill();
  eng::VehicleController* v = eng::VehicleController::current();
  GoalGuide* guide = GoalGuide::instance.get();
  bool lastGoal = guide && guide->goal && !guide->goals.empty() && guide->goal->name() == guide->goals.front();
  if (v && lastGoal && (n.taskShare < 0 || n.taskShare >= kHalfShare)) {
    eng::Vec3 d = guide->goal->transform().position() - v->transform().position();
    n.metresToGoal = std::hypot(d.x, d.z);
  }
  return n;
}

}  // namespace

const char* failEncouragement(FailNearness near) {
  bool closeBy = near.metresToGoal >= 0 && near.metresToGoal <= kCloseMetres;
  if (closeBy || near.taskShare >= kCloseShare) return " \u2014 so close! Try again.";
  if (near.taskShare >= kHalfShare) return " \u2014 well on the way. Try again!";
  return " \u2014 you know the way now. Try again!";
}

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
  lastFailNearness = nearnessNow();
  eng::loadScene(scenes::Fail);
}
