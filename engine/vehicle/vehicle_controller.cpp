#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace eng {

namespace {
RunStatic<std::vector<VehicleController*>> g_vehicles{};
// The machine the player drove on the last fixed step (only compared, never followed).
RunStatic<const VehicleController*> g_driven{nullptr};
constexpr float kGravity = 9.81f;
constexpr float kReturnRateFactor = 3;      // the wheels straighten this much faster than they turn out
constexpr float kYawDamperSeconds = 0.08f;  // the body's spin settles on the wheels' turn this fast
constexpr float kYawDamperMaxAccel = 3;     // rad/s a second at most
// Backing is for easing into a bay: the engine pulls with this share of its torque (enough for
// the long backing of the later levels), and the steering lock fades to its narrowest by the
// reverse speed cap instead of by road speed.
constexpr float kReverseDriveShare = 0.6f;
// Backing off a post, out of a rut or up a rise, the engine pulls with all its torque from rest
// and eases to that share by this speed backwards, so the machine gets under way at once.
constexpr float kReverseBreakawayKmh = 2.5f;
}  // namespace

float roadSteerLock(const VehicleTuning& t, float kmh, bool reversing) {
  float fade = reversing ? std::min(t.steerFadeKmh, t.maxReverseKmh) : t.steerFadeKmh;
  assert(fade > 0 && "the lock fades over speeds above rest");
  return lerp(t.steerLow, t.steerHigh, clamp01(kmh / fade));
}

float steerLock(const VehicleTuning& t, float kmh, bool reversing) {
  float road = roadSteerLock(t, kmh, reversing);
  // At walking pace the wheels turn to the yard lock, as a truck's do when it manoeuvres, and
  // blend into the road's lock by twice that speed.
  float walk = std::min(t.fullLockKmh, t.steerFadeKmh / 2);
  assert(walk > 0 && "the yard lock opens over speeds above rest");
  return lerp(std::max(t.fullLock, road), road, clamp01((kmh - walk) / walk));
}

VehicleController* VehicleController::current() {
  const auto& v = g_vehicles.get();
  return v.empty() ? nullptr : v.back();
}

void VehicleController::OnEnable() {
  // Erasing first keeps each vehicle in the list once.
  std::erase(g_vehicles.ref(), this);
  g_vehicles.ref().push_back(this);
}

void VehicleController::OnDisable() {
  std::erase(g_vehicles.ref(), this);
  if (g_driven.get() == this) g_driven = nullptr;
}

void VehicleController::makeCurrent() {
  assert(isActiveAndEnabled() && "only an enabled vehicle can be the current one");
  std::erase(g_vehicles.ref(), this);
  g_vehicles.ref().push_back(this);
}

float VehicleController::speedKmh() const { return body_ ? body_->speed() * 3.6f : 0.0f; }

float VehicleController::groundSpeedKmh() const {
  if (trailCount_ < 2) return 0;
  const int n = int(trail_.size());
  Vec3 now = trail_[size_t((trailNext_ + n - 1) % n)];
  Vec3 then = trail_[size_t((trailNext_ + n - trailCount_) % n)];
  Vec3 moved = now - then;
  float seconds = float(trailCount_ - 1) * Time::fixedDeltaTime();
  return std::hypot(moved.x, moved.z) / seconds * 3.6f;
}

void VehicleController::recordPosition() {
  const int n = int(trail_.size());
  Vec3 at = transform().position();
  // A jump no machine drives in a step (it was set down elsewhere) starts the trail afresh.
  if (trailCount_ > 0 && (at - trail_[size_t((trailNext_ + n - 1) % n)]).length() > 2) trailCount_ = 0;
  trail_[size_t(trailNext_)] = at;
  trailNext_ = (trailNext_ + 1) % n;
  trailCount_ = std::min(trailCount_ + 1, n);
}

void VehicleController::setTuning(const VehicleTuning& t) {
  tuning_ = t;
  // Before Start the tuning is just stored; Start applies it.
  if (started_) applyTuning();
}

void VehicleController::Start() {
  started_ = true;
  applyTuning();
}

void VehicleController::applyTuning() {
  Rigidbody* body = gameObject().getComponent<Rigidbody>();
  assert(body && "a vehicle controller goes on the object with the Rigidbody");
  body_ = body;
  wheels_.clear();
  for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>(true)) wheels_.push_back(w);
  const VehicleTuning& t = tuning_;
  body->setMass(t.mass);
  body->setCenterOfMass(t.centerOfMass);
  body->drag = t.drag;
  body->angularDrag = t.angularDrag;

  // The frontmost axle steers; the others are driven (all of them with all-wheel drive) and
  // take the handbrake.
  float front = -1e9f;
  std::vector<float> z;
  for (auto& w : wheels_) {
    z.push_back(transform().inverseTransformPoint(w->transform().position()).z);
    front = std::max(front, z.back());
  }
  steered_.assign(wheels_.size(), false);
  driven_.assign(wheels_.size(), false);
  bool anyRear = false;
  for (size_t i = 0; i < wheels_.size(); ++i) {
    steered_[i] = z[i] > front - 0.5f;
    anyRear = anyRear || !steered_[i];
  }
  for (size_t i = 0; i < wheels_.size(); ++i) driven_[i] = t.allWheelDrive || !anyRear || !steered_[i];
  // The wheelbase: the steered axle to the middle of the others.
  float rear = 0;
  int rearCount = 0;
  for (size_t i = 0; i < wheels_.size(); ++i)
    if (!steered_[i]) {
      rear += z[i];
      ++rearCount;
    }
  wheelbase_ = rearCount > 0 ? std::max(0.5f, front - rear / float(rearCount)) : 0.0f;

  float n = float(std::max<size_t>(1, wheels_.size()));
  float spring = t.mass * kGravity / (n * t.sag * t.suspensionDistance);
  float damper = 2 * t.dampingRatio * std::sqrt(spring * t.mass / n);
  for (auto& w : wheels_) {
    w->suspensionDistance = t.suspensionDistance;
    w->spring = spring;
    w->damper = damper;
    w->forwardGrip = t.grip;
    w->sideGrip = t.grip;
    w->mass = t.wheelMass;
  }
  gear_ = 1;
}

void VehicleController::dampYaw(float forwardSpeed, float dt) {
  if (wheelbase_ <= 0 || body_->isKinematic()) return;
  int grounded = 0;
  for (auto& w : wheels_) grounded += w && w->isGrounded() ? 1 : 0;
  if (grounded < 3) return;  // in the air or on two wheels the tyres hold nothing
  // The turn the wheels' angle asks for at this speed; the body's spin beyond it (the swing a
  // heavy body carries on after the wheels straighten) is taken out within a fraction of a second.
  Vec3 up = transform().up();
  float wanted = forwardSpeed * std::tan(steer_ * kDeg2Rad) / wheelbase_;
  float spin = dot(body_->angularVelocity(), up);
  float excess = spin - wanted;
  float change = -excess * (1 - std::exp(-dt / kYawDamperSeconds));
  // Gentle enough that a knock from a wall or a car still turns the body.
  float most = kYawDamperMaxAccel * dt;
  body_->addTorque(up * std::clamp(change, -most, most), ForceMode::VelocityChange);
}

void VehicleController::FixedUpdate() {
  Rigidbody* body = body_.get();
  if (!body) return;
  const VehicleTuning& t = tuning_;
  float dt = Time::deltaTime();
  recordPosition();
  bool player = readsPlayerInput && current() == this;
  if (!player) heldSteer_ = 0;
  if (player && g_driven.get() != this) {
    // Handed the controls from another machine: what the player still holds was meant for that
    // one, and counts here only once let go and pressed again.
    if (g_driven.get()) heldOver_ = HeldOver::all();
    g_driven = this;
  }
  input_ = player ? readPlayerInput(programmaticInput, heldSteer_, dt, &heldOver_)
                  : combineInputs({&programmaticInput, 1});
  const VehicleInput& in = input_;
  float forwardSpeed = dot(body->velocity(), transform().forward());
  float speed = body->speed() * 3.6f;

  // Brake held while stopped or slow means reverse; throttle held while stopped in reverse means
  // drive. The pedal against the way we go brakes.
  float slow = t.reverseBelowKmh / 3.6f;
  if (gear_ > 0 && in.brake > 0 && in.throttle == 0 && forwardSpeed < slow) {
    gear_ = -1;
    shiftTimer_ = 0;
  } else if (gear_ < 0 && in.throttle > 0 && forwardSpeed > -slow) {
    gear_ = 1;
    shiftTimer_ = 0;
  }
  float backing = clamp01(-forwardSpeed * 3.6f / kReverseBreakawayKmh);
  drive_ = gear_ > 0 ? in.throttle : in.brake * lerp(1.0f, kReverseDriveShare, backing);
  float pedal = gear_ > 0 ? in.brake : in.throttle;
  braking_ = pedal > 0 || in.handbrake;

  // Engine speed follows the driven wheels through the gearbox.
  float wheelRpm = 0;
  int drivenCount = 0;
  for (size_t i = 0; i < wheels_.size(); ++i)
    if (driven_[i] && wheels_[i]) {
      wheelRpm += std::fabs(wheels_[i]->rpm());
      ++drivenCount;
    }
  wheelRpm /= float(std::max(1, drivenCount));
  float ratio = gear_ > 0 ? t.gears[size_t(gear_ - 1)] : t.reverseGear;
  rpm_ = std::clamp(wheelRpm * ratio * t.finalDrive, t.idleRpm, t.maxRpm);

  if (shiftTimer_ > 0) {
    shiftTimer_ -= dt;
  } else if (gear_ > 0) {
    if (rpm_ > t.upshiftRpm && gear_ < int(t.gears.size())) {
      ++gear_;
      shiftTimer_ = t.shiftTime;
    } else if (rpm_ < t.downshiftRpm && gear_ > 1) {
      --gear_;
      shiftTimer_ = t.shiftTime;
    }
  }

  float cap = gear_ > 0 ? t.maxSpeedKmh : t.maxReverseKmh;
  bool cut = shiftTimer_ > 0 || speed > cap || in.handbrake || rpm_ >= t.maxRpm;
  float torque = cut ? 0.0f : engineTorque(t, rpm_) * drive_ * ratio * t.finalDrive * t.efficiency;
  if (gear_ < 0) torque = -torque;
  float brake = pedal * t.brakeTorque;
  if (drive_ == 0 && pedal == 0) brake = t.idleBrakeTorque;

  float target = in.steer * steerLock(t, speed, gear_ < 0);
  // The wheels come back to straight faster than they turn out: let go, and the turn ends.
  bool returning = std::fabs(target) < std::fabs(steer_) || target * steer_ < 0;
  float stepMax = t.steerRate * (returning ? kReturnRateFactor : 1.0f) * dt;
  steer_ += std::clamp(target - steer_, -stepMax, stepMax);
  dampYaw(forwardSpeed, dt);

  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider* w = wheels_[i].get();
    if (!w) continue;  // lost a wheel
    w->motorTorque = driven_[i] ? torque / float(drivenCount) : 0.0f;
    w->brakeTorque = brake;
    if (in.handbrake && !steered_[i]) w->brakeTorque = std::max(brake, t.handbrakeTorque);
    w->steerAngle = steered_[i] ? steer_ : 0.0f;
  }
}

}  // namespace eng
