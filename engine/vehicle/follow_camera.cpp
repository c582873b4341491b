#include "engine/vehicle/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

namespace {
// Moves angle `a` towards `b` by a fraction of the shorter way round.
float approachAngle(float a, float b, float fraction) { return a + wrapAngle180(b - a) * fraction; }

// 0 to 1 with a gentle start and end.
float smoothstep01(float x) {
  x = clamp01(x);
  return x * x * (3 - 2 * x);
}

// The way the vehicle points across the ground, in degrees: its Euler yaw flips half round
// whenever the body pitches or rolls far, the nose's direction on the ground does not.
float groundHeading(const Transform& t) {
  Vec3 f = t.forward();
  if (f.x * f.x + f.z * f.z < 1e-6f) return t.eulerAngles().y;
  return std::atan2(f.x, f.z) * kRad2Deg;
}
}  // namespace

GameObject* FollowCamera::followed() const {
  if (Component* c = target_.get()) return &c->gameObject();
  VehicleController* v = VehicleController::current();
  return v ? &v->gameObject() : nullptr;
}

// How far into the raised view, eased at both ends.
float FollowCamera::rise() const { return smoothstep01(raised_); }

// Driving, the vehicle itself; backing, the ground behind its tail, where the bay lies; peeking,
// the ground before its nose; in between, on the way from one to the other.
Vec3 FollowCamera::lookPoint(const Transform& t) const {
  Quat heading = Quat::euler(0, yaw_, 0);
  Vec3 drive = t.position() + Vec3{0, lookHeight, 0};
  Vec3 raised = t.position() + heading * Vec3{0, 0, raisedAhead_ ? peekAhead : -reverseLookBehind};
  return lerp(drive, raised, rise());
}

// Always behind the vehicle on its heading, so the screen's left is the vehicle's left; raised,
// higher, to look down past its tail or nose.
Vec3 FollowCamera::desiredPosition() const {
  Quat around = Quat::euler(orbitPitch_, yaw_ + orbitYaw_, 0);
  // Peeking stays closer: it looks just past the nose.
  float up = (raisedAhead_ ? peekRise : reverseRise) * rise();
  float back = (raisedAhead_ ? 0.0f : reverseBack) * rise();
  return at_ + around * Vec3{0, 0, -(dist_ + back)} + Vec3{0, height + up, 0};
}

void FollowCamera::jolt(float metres) { shake_ = std::max(shake_, metres); }

void FollowCamera::followReversing(const GameObject& g, float dt) {
  const VehicleController* v = g.getComponent<VehicleController>();
  bool backing = false, gas = false;
  if (v && v->body()) {
    gas = v->input().throttle > 0;
    float along = dot(v->body()->velocity(), g.transform().forward()) * 3.6f;
    // Into the back view only when it really backs; out of it once it clearly goes forward again
    // (a while, or fast). A vehicle stopped in reverse (easing into the bay), or rocked between
    // the pedals, keeps looking back.
    bool forward = !v->isReversing() && along > 1;
    if (back_ && forward && along > forwardKmh) switching_ = forwardSeconds;
    backing = back_ ? !forward : v->isReversing() && along < -reverseKmh;
  }
  switching_ = backing == back_ ? 0 : switching_ + dt;
  // The driver who holds the gas and goes forward means it: down sooner than on a roll.
  float leave = gas ? std::min(gasForwardSeconds, forwardSeconds) : forwardSeconds;
  if (switching_ >= (back_ ? leave : reverseSeconds)) {
    back_ = backing;
    switching_ = 0;
  }
}

// Carries the rig along with the vehicle: by the body's own motion first (so a steady turn or
// run leaves no lag, and the picture stops turning with the body), then smoothed towards where
// the vehicle stands. In the raised view the heading only drifts gently after the vehicle's.
void FollowCamera::follow(const GameObject& g, float dt) {
  const Transform& t = g.transform();
  const Rigidbody* body = g.getComponent<Rigidbody>();
  float carried = 1 - rise();
  float pullBack = 0;
  float spin = 0;
  if (body && !body->isKinematic()) {
    Vec3 v = body->velocity();
    at_ += Vec3{v.x, 0, v.z} * dt;  // the climb over a bump is left to the smoothing
    pullBack = std::max(0.0f, dot(v, t.forward())) * trailSeconds;
    spin = dot(body->angularVelocity(), Vec3{0, 1, 0}) * kRad2Deg * carried;
  }
  // The spin carries the heading smoothed a little itself: a body twitching on a bump does not.
  spin_ += (spin - spin_) * (1 - std::exp(-spinDamping * dt));
  yaw_ += spin_ * dt;
  float settle = 1 - std::exp(-lerp(raisedDamping, followDamping, carried) * dt);
  yaw_ = approachAngle(yaw_, groundHeading(t), settle);
  Vec3 to = t.position();
  float ground = 1 - std::exp(-followDamping * dt), climb = 1 - std::exp(-damping * dt);
  at_ = {at_.x + (to.x - at_.x) * ground, at_.y + (to.y - at_.y) * climb, at_.z + (to.z - at_.z) * ground};
  dist_ += (distance + pullBack - dist_) * ground;
  float towards = back_ || peek_ ? 1.0f : 0.0f;
  if (back_ || peek_) raisedAhead_ = peek_ && !back_;  // and on the way down, where it looked
  float step = dt / blendSeconds;
  raised_ += std::clamp(towards - raised_, -step, step);
}

void FollowCamera::snap() {
  GameObject* g = followed();
  if (!g) return;
  const Transform& t = g->transform();
  back_ = false;
  switching_ = 0;
  raised_ = peek_ ? 1.0f : 0.0f;
  raisedAhead_ = peek_;
  yaw_ = groundHeading(t);
  spin_ = 0;
  at_ = t.position();
  dist_ = distance;
  orbitYaw_ = orbitPitch_ = 0;
  rest_ = desiredPosition();
  transform().setPosition(rest_);
  transform().setRotation(Quat::lookRotation(lookPoint(t) - rest_));
  placed_ = true;
}

void FollowCamera::LateUpdate() {
  GameObject* g = followed();
  if (!g) return;
  if (!placed_) snap();
  float dt = Time::deltaTime();

  // Orbit: a one-finger drag (or the mouse), or the right stick.
  bool orbiting = false;
  if (dragToOrbit && Input::touchCount() == 1 && Input::touches()[0].phase == TouchPhase::Moved) {
    Vec2 d = Input::touches()[0].deltaPosition;
    orbitYaw_ += d.x * orbitSpeed;
    orbitPitch_ -= d.y * orbitSpeed;
    orbiting = true;
  }
  float sx = Input::padAxis(PadAxis::RightX), sy = Input::padAxis(PadAxis::RightY);
  if (std::fabs(sx) > 0.15f || std::fabs(sy) > 0.15f) {
    orbitYaw_ += sx * stickSpeed * dt;
    orbitPitch_ += sy * stickSpeed * dt;
    orbiting = true;
  }
  // Zoom: two fingers pinching.
  if (Input::touchCount() == 2) {
    float spread = (Input::touches()[0].position - Input::touches()[1].position).length();
    if (pinch_ > 0) distance -= (spread - pinch_) * 0.02f;
    pinch_ = spread;
  } else {
    pinch_ = 0;
  }
  distance = std::clamp(distance, minDistance, maxDistance);
  orbitPitch_ = std::clamp(orbitPitch_, -20.0f, 60.0f);
  orbitYaw_ = wrapAngle180(orbitYaw_);
  idle_ = orbiting ? 0 : idle_ + dt;
  if (idle_ > recentreDelay) {
    float k = 1 - std::exp(-2 * dt);
    orbitYaw_ -= orbitYaw_ * k;
    orbitPitch_ -= orbitPitch_ * k;
  }

  const Transform& t = g->transform();
  followReversing(*g, dt);
  follow(*g, dt);
  rest_ = desiredPosition();
  Vec3 look = lookPoint(t) - rest_;
  if (look.lengthSquared() > 1e-6f) transform().setRotation(Quat::lookRotation(look));
  // The shake moves the eye across the view, not the point looked at: the picture jumps.
  shakeTime_ += dt;
  Vec3 shaken = transform().right() * std::sin(shakeTime_ * 53) + transform().up() * (0.6f * std::sin(shakeTime_ * 71));
  transform().setPosition(rest_ + shaken * shake_);
  shake_ *= std::exp(-12 * dt);
  if (shake_ < 1e-3f) shake_ = 0;
}

void FollowCamera::OnGUI() {
  World& w = World::current();
  const InputEvent* e = w.currentEvent();
  if (w.currentGuiPass() != GuiPass::Event || !e || e->type != InputEvent::Type::Scroll) return;
  distance = std::clamp(distance - e->delta.y * zoomSpeed, minDistance, maxDistance);
}

}  // namespace eng
