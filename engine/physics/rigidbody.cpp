/*
 * Keeps one Bullet body in step with the component's own mass, gravity, kinematic and rotation
 * settings. The settings live in the fields and are pushed into Bullet by updateMass, which ends
 * in applyFlags. While the body is registered, a change of kinematic state or centre of mass is
 * handed to Physics::bodyChanged instead. Velocity setters and force calls act on the Bullet body
 * directly and do nothing while it is kinematic.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_internal.h"

namespace eng {

// body_ holds a raw pointer to the shape, so shape_ must stay declared before it: members are
// destroyed in reverse order, the body first.
Rigidbody::Rigidbody() : shape_(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get(), btVector3(1, 1, 1));
  // Drag is ours (v / (1 + drag dt)); Bullet's own damping stays off.
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(kDynamic);
  // Bodies never sleep: triggers keep reporting parked vehicles, and runs stay repeatable.
  body_->forceActivationState(DISABLE_DEACTIVATION);
  updateMass();
}

ENG_PHYSICS_MEMBERSHIP(Rigidbody)

void Rigidbody::updateMass() {
  btVector3 inertia(0, 0, 0);
  if (shape_->getNumChildShapes() > 0)
    shape_->calculateLocalInertia(mass_, inertia);
  else
    inertia = btVector3(1, 1, 1) * (mass_ / 6.0f);  // a unit cube, for a body with no shape yet
  if (kinematic_) {
    // Bullet marks a body of zero mass as static. The applyFlags call below clears that bit again,
    // so it has to come after setMassProps.
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    body_->setMassProps(mass_, inertia);
  }
  body_->updateInertiaTensor();
  applyFlags();
}

void Rigidbody::applyFlags() {
  int flags = body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  body_->setUserIndex(kinematic_ ? kKinematic : kDynamic);
  // Without this flag Bullet overwrites the body's gravity with the world's when the body is
  // added.
  int bodyFlags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  body_->setFlags(useGravity_ ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
  if (Physics* p = Physics::find(); p && !kinematic_ && useGravity_)
    body_->setGravity(toBt(p->gravity()));
  else
    body_->setGravity(btVector3(0, 0, 0));
  body_->setAngularFactor(toBt(angularFactor_));
}

void Rigidbody::setMass(float kg) {
  // Bullet takes zero mass to mean immovable, so a dynamic body must stay above it.
  assert(kg > 0 && "a rigid body needs a positive mass");
  mass_ = kg;
  updateMass();
}

void Rigidbody::setKinematic(bool on) {
  // A repeated call must not reach the lines below, which would stop a moving body.
  if (kinematic_ == on) return;
  kinematic_ = on;
  // These go to body_ directly because setVelocity and setAngularVelocity return early once
  // kinematic_ is set.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->clearForces();
  // Bullet sorts bodies into static, kinematic and dynamic when they are added: re-add.
  if (registered_)
    if (Physics* p = Physics::find()) {
      p->bodyChanged(this);
      return;
    }
  // Reached when the body is unregistered or there is no Physics: nothing to re-add, so mass and
  // flags change in place.
  updateMass();
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  applyFlags();
}

void Rigidbody::setCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  if (registered_)
    if (Physics* p = Physics::find()) p->bodyChanged(this);
}

void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
  // A factor of 0 blocks turning about that world axis: (true, false, true) gives (0, 1, 0), which
  // leaves only yaw.
  angularFactor_ = {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
  body_->setAngularFactor(toBt(angularFactor_));
}

Vec3 Rigidbody::worldCenterOfMass() const {
  return registered_ ? toVec(body_->getCenterOfMassPosition()) : transform().transformPoint(centerOfMass_);
}

Vec3 Rigidbody::velocity() const { return toVec(body_->getLinearVelocity()); }

void Rigidbody::setVelocity(Vec3 v) {
  if (kinematic_) return;
  body_->setLinearVelocity(toBt(v));
}

Vec3 Rigidbody::angularVelocity() const { return toVec(body_->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (kinematic_) return;
  body_->setAngularVelocity(toBt(w));
}

Vec3 Rigidbody::pointVelocity(Vec3 p) const {
  // Bullet wants the offset from the centre of mass in world axes and returns v + w x r. With v =
  // (0, 0, 10), w = (0, 1, 0) and r = (2, 0, 0) the result is (0, 0, 8).
  return toVec(body_->getVelocityInLocalPoint(toBt(p) - body_->getCenterOfMassPosition()));
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  if (kinematic_) return;
  // Forces add up until the next step, while impulses change the velocity at once. Multiplying by
  // mass_ cancels Bullet's division by it: at 1000 kg, an Impulse of 5000 and a VelocityChange of
  // 5 both add 5 m/s.
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(toBt(f)); break;
    case ForceMode::Acceleration: body_->applyCentralForce(toBt(f * mass_)); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(toBt(f)); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(toBt(f * mass_)); break;
  }
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
  if (kinematic_) return;
  btVector3 rel = toBt(p) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body_->applyForce(toBt(f), rel); break;
    case ForceMode::Acceleration: body_->applyForce(toBt(f * mass_), rel); break;
    case ForceMode::Impulse: body_->applyImpulse(toBt(f), rel); break;
    case ForceMode::VelocityChange: body_->applyImpulse(toBt(f * mass_), rel); break;
  }
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(toBt(t)); break;
    // Inverting the inverse tensor gives the world inertia, so the body gets exactly the angular
    // acceleration t. A kinematic body has a zero tensor that cannot be inverted, another reason
    // for the early return.
    case ForceMode::Acceleration: body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * toBt(t)); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(toBt(t)); break;
    case ForceMode::VelocityChange:
      body_->applyTorqueImpulse(body_->getInvInertiaTensorWorld().inverse() * toBt(t));
      break;
  }
}

}  // namespace eng
