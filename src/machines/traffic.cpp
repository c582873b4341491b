/*
 * Traffic cars are run by two components that work on the same body. AICarScript steers for the
 * current waypoint, picks a gear and writes torque, brake and steering to the wheels each frame.
 * checkForRendering1 looks ahead and, when blocked, makes the body kinematic and disables the
 * driver; once the view is empty it undoes both. A removal timer runs while the car is held. The
 * wheelalign components only place the visible wheels from the state of their colliders.
 */
#include "src/machines/traffic.h"

#include <cassert>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

using eng::Vec3;

namespace {

// Each child is added before its own children, so the order in the hierarchy is the order of the
// route.
void collectBelow(eng::Transform& t, std::vector<eng::Transform*>& out) {
  for (int i = 0; i < t.childCount(); ++i) {
    out.push_back(t.child(i));
    collectBelow(*t.child(i), out);
  }
}

// What stops a car every frame it is in front: other cars, things that only stop traffic,
// pickups and finish markers.
bool stopsTraffic(const eng::GameObject& o) {
  for (const char* tag : {"obstacle", "AIcars", "Pickup1", "Pickup2", "Pickup3", "Pickup4", "Finish"})
    if (o.compareTag(tag)) return true;
  return false;
}

}  // namespace

std::vector<eng::Transform*> collectWaypoints(eng::GameObject& container) {
  std::vector<eng::Transform*> out;
  collectBelow(container.transform(), out);
  return out;
}

// With ratios 4, 2, 1 and the wheel at 12 rpm, an engine at 40 goes to index 2, as 48 and 24 are
// too fast and 12 is under 20. At an engine speed of exactly 20 both searches run, and a gear
// found by the second wins.
int shiftedGear(const std::vector<float>& ratios, int gear, float engineRpm, float wheelRpm) {
  const int n = int(ratios.size());
  if (engineRpm >= AICarScript::MaxEngineRPM) {
    for (int i = 0; i < n; ++i)
      if (wheelRpm * ratios[size_t(i)] < AICarScript::MaxEngineRPM) {
        gear = i;
        break;
      }
  }
  if (engineRpm <= AICarScript::MinEngineRPM) {
    for (int j = n - 1; j >= 0; --j)
      if (wheelRpm * ratios[size_t(j)] > AICarScript::MinEngineRPM) {
        gear = j;
        break;
      }
  }
  return gear;
}

void AICarScript::Start() {
  body_ = gameObject().getComponent<eng::Rigidbody>();
  assert(body_ && FrontLeftWheel && FrontRightWheel && RearLeftWheel && RearRightWheel && waypointContainer &&
         "a traffic car needs its body, four wheels and a waypoint container");
  Vec3 com = body_->centerOfMass();
  com.y = vehicleCenterOfMass;
  body_->setCenterOfMass(com);
  waypoints = collectWaypoints(*waypointContainer);
  // Update() indexes both lists without checking, so neither may be empty.
  assert(!waypoints.empty() && !GearRatio.empty());
}

void AICarScript::Update() {
  body_->drag = body_->speed() / 10;  // drag grows with speed: the car's top speed
  NavigateTowardsWaypoint();
  float g = GearRatio[size_t(CurrentGear)];
  EngineRPM = (FrontLeftWheel->rpm() + FrontRightWheel->rpm()) / 2 * g;
  ShiftGears();
  // Read again because ShiftGears() may have changed the gear; the torque below must use the new
  // ratio. Torque 20 at ratio 2 gives 15 on each front wheel.
  g = GearRatio[size_t(CurrentGear)];
  FrontLeftWheel->motorTorque = EngineTorque / g * 1.5f;
  FrontRightWheel->motorTorque = EngineTorque / g * 1.5f;
  RearLeftWheel->brakeTorque = BrakePower;
  RearRightWheel->brakeTorque = BrakePower;
  FrontLeftWheel->steerAngle = inputSteer * steeringSharpness;
  FrontRightWheel->steerAngle = inputSteer * steeringSharpness;
  if (currentWaypoint == kParkingWaypoint) {
    EngineTorque = 0;
    FrontLeftWheel->brakeTorque = 50;
    FrontRightWheel->brakeTorque = 50;
    body_->setKinematic(true);
  }
}

void AICarScript::NavigateTowardsWaypoint() {
  Vec3 aim = waypoints[size_t(currentWaypoint)]->position();
  // Levelled to the car's own height, so a waypoint set above or below it does not add to the
  // distance.
  aim.y = transform().position().y;
  Vec3 r = transform().inverseTransformPoint(aim);
  float distance = r.length();
  // The sideways share of the direction, from -1 to 1: a waypoint at local (3, 0, 4) gives 0.6, or
  // 7.2 degrees at the default sharpness of 12.
  inputSteer = distance > 0 ? r.x / distance : 0;
  if (distance < kReach) {
    ++currentWaypoint;
    if (currentWaypoint >= int(waypoints.size())) currentWaypoint = 0;
  }
}

void AICarScript::ShiftGears() { CurrentGear = shiftedGear(GearRatio, CurrentGear, EngineRPM, FrontLeftWheel->rpm()); }

// Only stores the values; the wheels get them when Update() next runs.
void AICarScript::makeMeStop() {
  EngineTorque = 0;
  BrakePower = 200;
}

void AICarScript::makeMeMove() {
  EngineTorque = 100;
  BrakePower = 0;
}

checkForRendering1::checkForRendering1() { method("tryingToRemoveMe", &checkForRendering1::tryingToRemoveMe); }

void checkForRendering1::Start() {
  target = &transform();
  car_ = gameObject().getComponent<AICarScript>();
  body_ = gameObject().getComponent<eng::Rigidbody>();
  assert(car_ && body_ && "the look-ahead sits on the traffic car");
}

void checkForRendering1::Update() {
  bool seen = false, stop = false;
  for (float side : {0.0f, -1.0f, 1.0f}) {
    eng::RaycastHit hit;
    Vec3 from = target->position() + target->right() * (side * halfWidth);
    // The last argument keeps the ray from hitting the car itself.
    if (!eng::Physics::raycast(from, target->forward(), kLookAhead, &hit, &gameObject())) continue;
    seen = true;
    // A kinematic body means the car is already stopped. The player then no longer counts as a
    // reason to stop, but still sets `seen`, which keeps the car from restarting.
    stop = stop || stopsTraffic(*hit.gameObject) || (hit.gameObject->compareTag("Player") && !body_->isKinematic());
  }
  // Anything else in front changes nothing: a stopped car stays stopped, a moving one moves.
  if (stop)
    StopMe();
  else if (!seen && body_->isKinematic())
    StartMe();
}

void checkForRendering1::StopMe() {
  body_->setKinematic(true);
  car_->setEnabled(false);
  car_->makeMeStop();
  invoke("tryingToRemoveMe", kRemoveAfter);
}

void checkForRendering1::StartMe() {
  body_->setKinematic(false);
  car_->setEnabled(true);
  car_->makeMeMove();
  // Without this, the timer from the stop would remove a car that is driving again.
  cancelInvoke("tryingToRemoveMe");
}

void checkForRendering1::tryingToRemoveMe() {
  eng::GameObject* parent = gameObject().parent();
  assert(parent && "a traffic car leaves the road through its parent object");
  // Deactivating the parent takes the car out along with everything else below it.
  if (parent) parent->setActive(false);
}

void wheelalign::Update() {
  const eng::WheelCollider& w = *corresponding;
  const eng::Transform& t = w.transform();
  Vec3 centre = t.transformPoint(w.center);
  Vec3 up = t.up();
  // The wheel's own car is no ground to stand on.
  auto* body = t.gameObject().getComponentInParent<eng::Rigidbody>();
  eng::RaycastHit hit;
  // With suspension 0.2 and radius 0.4 the ray is 0.6 long. Ground 0.5 down puts the wheel 0.1
  // below the centre; with no hit it hangs at the full 0.2.
  Vec3 at = eng::Physics::raycast(centre, -up, w.suspensionDistance + w.radius, &hit, body ? &body->gameObject() : nullptr)
                ? hit.point + up * w.radius
                : centre - up * w.suspensionDistance;
  // One turn a minute is 6 degrees a second, so 60 rpm adds 360 degrees each second.
  rotationvalue += w.rpm() * 6 * eng::Time::deltaTime();
  // The spin is the innermost rotation, so the axle it turns about follows the steering.
  transform().setPositionAndRotation(at, t.rotation() * eng::Quat::angleAxis(w.steerAngle, Vec3::up()) *
                                             eng::Quat::angleAxis(rotationvalue, Vec3::right()));
}

void wheelalign::OnCollisionEnter(eng::Collision& c) {
  if (c.gameObject && !c.gameObject->destroyPending()) c.gameObject->transform().setParent(&transform());
}
