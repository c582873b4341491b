#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace eng {

namespace {
constexpr int kFrictionPasses = 4;
constexpr float kBumpStiffness = 10;  // times the spring, once the suspension bottoms out
}  // namespace

ENG_PHYSICS_MEMBERSHIP(WheelCollider)

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  hit.collider = hitCollider_.get();
  return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  position = t.transformPoint(center) - t.up() * travel_;
  rotation = t.rotation() * Quat::angleAxis(steerAngle, Vec3::up()) * Quat::angleAxis(spinDegrees_, Vec3::right());
}

// One grounded tyre of this step: where it touches, its directions and its friction limits.
struct PhysicsWorld::Tyre {
  WheelCollider* w;
  btVector3 point, fwd, side;
  float maxSide, maxBrake;
  float sideImpulse = 0, brakeImpulse = 0;
};

// Suspension first (it sets each tyre's load), then a few passes of sequential friction impulses:
// across the tyre the slide is cancelled, along it the brake stops the rolling, both up to grip
// times load. The motor pushes once, also up to grip.
void PhysicsWorld::simulateWheels(Rigidbody* b, float dt) {
  if (b->kinematic_ || !b->inWorld_) return;
  btRigidBody& body = *b->body_;
  constexpr int kMaxTyres = 16;
  Tyre tyres[kMaxTyres];
  int count = 0;
  for (WheelCollider* w : b->wheels_) {
    Tyre tyre;
    if (suspendWheel(body, *w, dt, tyre) && count < kMaxTyres) tyres[count++] = tyre;
  }
  for (int pass = 0; pass < kFrictionPasses; ++pass)
    for (int i = 0; i < count; ++i) applyFriction(body, tyres[i]);
  for (int i = 0; i < count; ++i) rollWithGround(body, tyres[i]);
  for (WheelCollider* w : b->wheels_) {
    w->rpm_ = w->omega_ * 60.0f / (2 * kPi);
    w->spinDegrees_ = std::fmod(w->spinDegrees_ + w->omega_ * dt * kRad2Deg, 360.0f);
  }
}

// Finds the ground under one wheel. In the air it spins freely; on the ground the spring and
// damper push the body up along the ground's normal, the motor drives it, and `tyre` is filled in
// for the friction passes (true).
bool PhysicsWorld::suspendWheel(btRigidBody& body, WheelCollider& w, float dt, Tyre& tyre) {
  const Transform& t = w.transform();
  btVector3 top = toBt(t.transformPoint(w.center));
  btVector3 up = toBt(t.up());
  float reach = w.suspensionDistance + w.radius;
  RaycastHit hit;
  w.grounded_ = castRay(top, top - up * reach, &body, nullptr, &hit);
  if (!w.grounded_) {
    spinInAir(w, dt);
    return false;
  }
  float compression = reach - hit.distance;  // 0 at full extension
  w.travel_ = std::clamp(hit.distance - w.radius, 0.0f, w.suspensionDistance);
  btVector3 com = body.getCenterOfMassPosition();
  float compressionSpeed = -float(body.getVelocityInLocalPoint(top - com).dot(up));
  float force = w.spring * std::min(compression, w.suspensionDistance) + w.damper * compressionSpeed;
  if (compression > w.suspensionDistance) force += kBumpStiffness * w.spring * (compression - w.suspensionDistance);
  force = std::max(0.0f, force);
  // The ground pushes along its normal only; along a tilted suspension axis a parked car
  // would creep.
  btVector3 n = toBt(hit.normal);
  body.applyImpulse(n * (force * dt), toBt(hit.point) - com);

  btVector3 heading = quatRotate(btQuaternion(up, w.steerAngle * kDeg2Rad), toBt(t.forward()));
  btVector3 fwd = heading - n * heading.dot(n);
  if (fwd.length2() < 1e-8f) fwd = heading;
  fwd.normalize();
  btVector3 side = n.cross(fwd);
  float load = force * dt;  // the normal impulse of this step
  w.hit_ = {hit.point, hit.normal, nullptr, force, 0, 0};
  w.hitCollider_ = hit.collider;
  tyre = {&w, toBt(hit.point), fwd, side, w.sideGrip * load, std::min(w.brakeTorque / w.radius * dt, w.forwardGrip * load)};
  float drive = std::clamp(w.motorTorque / w.radius * dt, -w.forwardGrip * load, w.forwardGrip * load);
  if (drive != 0) body.applyImpulse(fwd * drive, toBt(hit.point) - com);
  return true;
}

// Spinning freely: the motor speeds the wheel up, the brake stops it.
void PhysicsWorld::spinInAir(WheelCollider& w, float dt) {
  float inertia = std::max(0.01f, 0.5f * w.mass * w.radius * w.radius);
  float spin = w.omega_ + w.motorTorque / inertia * dt;
  float brake = w.brakeTorque / inertia * dt;
  w.omega_ = std::fabs(spin) <= brake ? 0 : spin - std::copysign(brake, spin);
  w.travel_ = w.suspensionDistance;
  w.hitCollider_ = {};
  w.hit_ = {};
}

// One pass of friction impulses at one tyre, each kept within its limit over all passes.
void PhysicsWorld::applyFriction(btRigidBody& body, Tyre& ty) {
  btVector3 rel = ty.point - body.getCenterOfMassPosition();
  auto solve = [&](const btVector3& dir, float& accumulated, float limit) {
    float v = float(body.getVelocityInLocalPoint(rel).dot(dir));
    float j = -v / float(body.computeImpulseDenominator(ty.point, dir));
    float total = std::clamp(accumulated + j, -limit, limit);
    j = total - accumulated;
    accumulated = total;
    if (j != 0) body.applyImpulse(dir * j, rel);
  };
  solve(ty.side, ty.sideImpulse, ty.maxSide);
  if (ty.maxBrake > 0) solve(ty.fwd, ty.brakeImpulse, ty.maxBrake);
}

// A grounded wheel turns with the ground under it and reports its speed and slip.
void PhysicsWorld::rollWithGround(btRigidBody& body, Tyre& ty) {
  btVector3 v = body.getVelocityInLocalPoint(ty.point - body.getCenterOfMassPosition());
  float along = float(v.dot(ty.fwd));
  ty.w->omega_ = along / ty.w->radius;  // rolling without slip
  ty.w->hit_.forwardSpeed = along;
  ty.w->hit_.sidewaysSlip = float(v.dot(ty.side));
}

}  // namespace eng
