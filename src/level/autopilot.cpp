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
constexpr float kFollowGap = 15;      // metres kept to the car ahead, nose to centre
constexpr float kFollowGain = 0.5f;   // m/s allowed per metre beyond that
constexpr float kLaneHalfWidth = 2.8f;
constexpr float kCrossingHalfWidth = 6; // a car this close to the way is on it
constexpr int kTrafficLookupFrames = 30;

eng::Vec3 flat(eng::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

bool trafficGapOpen(eng::Vec3 from, eng::Vec3 to, float gap, const std::vector<CarSeen>& cars) {
  eng::Vec3 a = flat(from), ab = flat(to) - a;
  for (const CarSeen& c : cars) {
    eng::Vec3 p = flat(c.position);
    float t = ab.lengthSquared() > 0 ? std::clamp(eng::dot(p - a, ab) / ab.lengthSquared(), 0.0f, 1.0f) : 0.0f;
    eng::Vec3 toWay = a + ab * t - p;
    float d = toWay.length();
    if (d < kCrossingHalfWidth) return false;
    bool leaving = eng::dot(flat(c.velocity), toWay / d) < -0.5f;
    if (d < gap && !leaving) return false;
  }
  return true;
}

float clearAheadOf(eng::Vec3 position, eng::Vec3 forward, const std::vector<CarSeen>& cars, float range) {
  eng::Vec3 f = flat(forward).normalized(), right{f.z, 0, -f.x};
  float nearest = range;
  for (const CarSeen& c : cars) {
    eng::Vec3 r = flat(c.position - position);
    float along = eng::dot(r, f);
    if (along > 0 && along < nearest && std::abs(eng::dot(r, right)) < kLaneHalfWidth) nearest = along;
  }
  return nearest;
}

eng::VehicleInput autopilotStep(const DriveState& s, const std::vector<RoutePoint>& route, size_t& index) {
  eng::VehicleInput in;
  if (route.empty()) return in;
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
  if (!target.reverse) wanted = std::min(wanted, std::max(0.0f, (s.clearAhead - kFollowGap) * kFollowGain));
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

const std::vector<CarSeen>& Autopilot::traffic() {
  // Cars are never destroyed while their level plays (a removed car's parent only goes
  // inactive), so the pointers hold between look-ups.
  uint64_t frame = eng::Time::frameCount();
  if (frame >= carsLookedUp_ + kTrafficLookupFrames || carsLookedUp_ == 0) {
    cars_ = eng::GameObject::findGameObjectsWithTag("AIcars");
    carsLookedUp_ = frame;
  }
  seen_.clear();
  for (eng::GameObject* c : cars_) {
    if (!c->activeInHierarchy()) continue;
    auto* rb = c->getComponent<eng::Rigidbody>();
    seen_.push_back({c->transform().position(), rb ? rb->velocity() : eng::Vec3{}});
  }
  return seen_;
}

bool Autopilot::serveStop(size_t i, bool standing) {
  const std::vector<RoutePoint>& points = route_->points;
  const RoutePoint& p = points[i];
  if (!p.waitFor.empty()) return eng::GameObject::find(p.waitFor) != nullptr;
  if (p.handOver) return false;  // served by the level, when it hands over
  if (!standing) return false;
  if (p.gap > 0) return i + 1 < points.size() && trafficGapOpen(p.position, points[i + 1].position, p.gap, traffic());
  eng::GameObject* o = eng::GameObject::find(p.press);
  auto* b = o ? o->getComponent<eng::Button>() : nullptr;
  if (!b) return false;
  b->click();
  return true;
}

void Autopilot::Update() {
  // A help panel freezes the level until its button is pressed; a warning panel hides the view.
  // A player closes both.
  for (const char* name : {"HelpOK", "WarningOK"})
    if (eng::GameObject* ok = eng::GameObject::find(name))
      if (auto* b = ok->getComponent<eng::Button>()) b->click();
  if (eng::Time::timeScale() == 0) return;

  AutopilotRoute* route = AutopilotRoute::active.get();
  eng::VehicleController* v = eng::VehicleController::current();
  if (!route || !v || !v->body()) return;
  if (route != route_) {
    route_ = route;
    index_ = 0;
    doneStop_ = SIZE_MAX;
    carsLookedUp_ = 0;
    driving_ = v;
  }
  const std::vector<RoutePoint>& points = route->points;
  if (v != driving_) {  // handed over: the new machine drives on from the point after the hand-over
    driving_ = v;
    auto handOver = std::find_if(points.begin() + std::ptrdiff_t(index_), points.end(),
                                 [](const RoutePoint& p) { return p.handOver; });
    if (handOver != points.end()) index_ = std::min(size_t(handOver - points.begin()) + 1, points.size() - 1);
  }
  DriveState s;
  s.position = v->transform().position();
  s.forward = v->transform().forward();
  s.forwardSpeed = eng::dot(v->body()->velocity(), s.forward);
  // The routes were laid for the road's lock alone: through the yard lock of walking pace the
  // autopilot asks for the same wheel angles as it did without it.
  const eng::VehicleTuning& t = v->tuning();
  float kmh = v->speedKmh();
  s.maxSteerDegrees = t.steerLow * eng::steerLock(t, kmh, v->isReversing()) / eng::roadSteerLock(t, kmh, v->isReversing());
  if (index_ < points.size() && points[index_].isStop() && doneStop_ != index_) {
    eng::Vec3 to = points[index_].position - s.position;
    bool standing = std::hypot(to.x, to.z) < kReach && std::abs(s.forwardSpeed) < 0.3f;
    if (serveStop(index_, standing)) doneStop_ = index_;
  }
  s.stopDone = doneStop_ == index_;
  s.clearAhead = clearAheadOf(s.position, s.forward, traffic(), 60);
  v->programmaticInput = autopilotStep(s, points, index_);
}
