/*
 * Feeds a progress bar: Awake publishes the component as the live instance, fill() polls its
 * measure on request, and courseProgress builds one such measure for a driven course.
 */
#include "src/level/task_progress.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/bays.h"

void TaskProgress::Awake() { instance = eng::Ref<TaskProgress>(this); }

float TaskProgress::fill() const { return measure ? std::clamp(measure(), 0.0f, 1.0f) : 0.0f; }

std::function<float()> courseProgress(eng::Vec3 from, FinishZone* end) {
  eng::Ref<FinishZone> zone(end);
  eng::Vec3 to = end->transform().position();
  eng::Vec3 way{to.x - from.x, 0, to.z - from.z};
  float length2 = way.x * way.x + way.z * way.z;
  // Backing up does not take back what was driven (or laid) already.
  return [=, furthest = 0.0f]() mutable {
    if (zone && zone->arrived()) return 1.0f;
    if (eng::VehicleController* v = eng::VehicleController::current()) {
      eng::Vec3 p = v->transform().position();
      // Projects the vehicle onto the start-to-finish line: with way (0, 100) in x and z and 25 m
      // driven along z, 2500 / 10000 gives 0.25, and sideways distance adds nothing.
      float along = ((p.x - from.x) * way.x + (p.z - from.z) * way.z) / length2;
      furthest = std::max(furthest, std::min(along, 1.0f));
    }
    return furthest;
  };
}
