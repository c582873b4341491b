/*
 * Plays the pick-up as a chain of timed calls: the collision replaces the touched object with the
 * one in the bucket, CalltoCam replaces that with the load on the ground, and Levelcomplete loads
 * the finish scene. Each step schedules the next by its registered name.
 */
#include "src/machines/dozer_pickup.h"

#include "engine/anim/tween.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "src/flow/scene_names.h"
#include "src/machines/switches.h"

using machines::show;

dozarPickupobjects::dozarPickupobjects() {
  method("CalltoCam", &dozarPickupobjects::CalltoCam);
  method("Levelcomplete", &dozarPickupobjects::Levelcomplete);
}

void dozarPickupobjects::Start() {
  show(inobject, false);
  show(inelementground, false);
}

void dozarPickupobjects::OnCollisionEnter(eng::Collision& c) {
  if (!c.gameObject || !c.gameObject->compareTag("Obstacle")) return;
  show(inobject, true);
  eng::destroy(c.gameObject);
  turnLever(kLiftDegrees);
  invoke("CalltoCam", kCarrySeconds);
}

void dozarPickupobjects::CalltoCam() {
  show(inobject, false);
  turnLever(0);
  show(inelementground, true);
  invoke("Levelcomplete", kDropSeconds);
}

void dozarPickupobjects::Levelcomplete() { eng::loadScene(scenes::Finish); }

void dozarPickupobjects::turnLever(float degrees) {
  // The angles are local, so 0 brings the arm back level with its parent's frame however the
  // machine stands.
  if (lever) eng::tween::rotateTo(lever, {.x = degrees, .ease = eng::Ease::easeInOutSine, .isLocal = true});
}
