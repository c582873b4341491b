#include "src/level/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/vehicle/vehicle_controller.h"

namespace {
constexpr float kReach = 4.0f;        // a point counts as reached this close
constexpr float kDeceleration = 1.2f; // m/s^2 when coming to the last point
}  // namespace

eng::VehicleInput autopilotStep(const DriveState& s, const std::vector<RoutePoint>& route, size_t& index) {
  eng::VehicleInput in;
  if (route.empty()) return in;
  auto flat = [](eng::Vec3 v) { return eng::Vec3{v.x, 0, v.z}; };
  eng::Vec3 pos = flat(s.position);
  auto reached = [&](size_t i) { return (flat(route[i].position) - pos).length() < kReach; };
  bool stopDone = s.stopDone;
  while (index + 1 < route.size() && reached(index) && (!route[index].isStop() || stopDone)) {
    ++index;
    stopDone = false;
  }
  const RoutePoint& target = route[index];
  bool last = index + 1 == route.size() || (target.isStop() && !stopDone);  // come to a halt there
  eng::Vec3 to = flat(target.position) - pos;
  eng::Vec3 forward = flat(s.forward).normalized();
  eng::Vec3 right{forward.z, 0, -forward.x};
  float x = eng::dot(to, right), z = eng::dot(to, forward);
  float sign = target.reverse ? -1.0f : 1.0f;

  // Backing up, steering right swings the tail right: the same sign against the mirrored view.
  float angle = std::atan2(x, sign * z) * eng::kRad2Deg;
  in.steer = std::clamp(angle / s.maxSteerDegrees, -1.0f, 1.0f);

  float along = sign * z;  // distance still to go in the direction of travel
  float wanted = target.speedKmh / 3.6f;
  if (last) wanted = std::min(wanted, std::sqrt(2 * kDeceleration * std::max(0.0f, along - 0.3f)));
  if (last && along < 0.4f) {
    in.handbrake = true;  // there: stand still
    in.steer = 0;
    return in;
  }
  float speed = sign * s.forwardSpeed;  // signed speed in the direction we want to go
  float error = wanted - speed;
  float& go = target.reverse ? in.brake : in.throttle;      // the pedal that drives this way
  float& stop = target.reverse ? in.throttle : in.brake;    // the pedal that brakes it
  if (error > 0)
    go = std::clamp(error * 0.6f, 0.15f, 1.0f);
  else if (error < -0.6f)
    stop = std::clamp(-error * 0.4f, 0.0f, 1.0f);
  return in;
}

bool Autopilot::serveStop(const RoutePoint& p, bool standing) {
  if (!p.waitFor.empty()) return eng::GameObject::find(p.waitFor) != nullptr;
  if (!standing) return false;
  eng::GameObject* o = eng::GameObject::find(p.press);
  auto* b = o ? o->getComponent<eng::Button>() : nullptr;
  if (!b) return false;
  b->click();
  return true;
}

void Autopilot::Update() {
  // A help panel freezes the level until its button is pressed, as a player would.
  if (eng::GameObject* ok = eng::GameObject::find("HelpOK"))
    if (auto* b = ok->getComponent<eng::Button>()) b->click();
  if (eng::Time::timeScale() == 0) return;

  AutopilotRoute* route = AutopilotRoute::active.get();
  eng::VehicleController* v = eng::VehicleController::current();
  if (!route || !v || !v->body()) return;
  if (route != route_) {
    route_ = route;
    index_ = 0;
    doneStop_ = SIZE_MAX;
  }
  DriveState s;
  s.position = v->transform().position();
  s.forward = v->transform().forward();
  s.forwardSpeed = eng::dot(v->body()->velocity(), s.forward);
  s.maxSteerDegrees = v->tuning().steerLow;
  const std::vector<RoutePoint>& points = route->points;
  if (index_ < points.size() && points[index_].isStop() && doneStop_ != index_) {
    eng::Vec3 to = points[index_].position - s.position;
    bool standing = std::hypot(to.x, to.z) < kReach && std::abs(s.forwardSpeed) < 0.3f;
    if (serveStop(points[index_], standing)) doneStop_ = index_;
  }
  s.stopDone = doneStop_ == index_;
  v->programmaticInput = autopilotStep(s, points, index_);
}
