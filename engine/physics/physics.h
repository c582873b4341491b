// The physics module: one Bullet world stepped at the world's fixed step, trigger and collision
// reports to behaviours, and ray casts.
//
// Each fixed step: colliders and bodies that changed are (re)built, transforms moved by game code
// are pushed into Bullet, wheels apply their forces, Bullet steps exactly one substep, dynamic
// bodies write their poses back, then trigger reports and collision reports are sent.
//
// Who reports to whom. A pair reports only when at least one side belongs to a rigid body
// (dynamic or kinematic): two static colliders never do, and neither do two static triggers.
// Colliders of one body never meet each other. A report goes to the behaviours of the collider's
// own object and, when the collider rides on a rigid body of another object, to that object's
// behaviours too; the argument is always the other side's own collider (so a "Front" sensor on a
// truck reports as itself, with its own object and tag).
//
// Triggers get OnTriggerEnter once when a pair begins to overlap, OnTriggerStay on every fixed
// step it overlaps (the entering step included), and OnTriggerExit when it separates or a side is
// disabled, destroyed or deactivated. Collisions get OnCollisionEnter on both sides once when
// contact begins. Disabled behaviours and inactive objects get nothing.
#pragma once

#include <memory>

#include "engine/core/world.h"

namespace eng {

class Collider;
class Rigidbody;
class WheelCollider;
struct PhysicsWorld;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's own object
  Rigidbody* rigidbody = nullptr;    // the body it rides on, if any
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// What OnCollisionEnter receives: everything is about the other side.
struct Collision {
  GameObject* gameObject = nullptr;  // the other rigid body's object, else the other collider's
  Collider* collider = nullptr;      // the other side's collider that touched
  Rigidbody* rigidbody = nullptr;    // the other side's body, if any
  Vec3 point;                        // a contact point, world space
  Vec3 normal;                       // from the other side towards this one
  Vec3 relativeVelocity;             // this side's velocity minus the other's, just before impact
};

class Physics : public Module {
 public:
  Physics();
  ~Physics() override;

  // The nearest non-trigger hit along the ray. `ignore` and everything under it is skipped.
  static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
                      GameObject* ignore = nullptr);
  // The physics of the current world, if one has been made.
  static Physics* find();

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  void fixedStep(float dt) override;
  void sceneUnloading() override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class WheelCollider;
  friend struct PhysicsWorld;
  void add(Collider* c);
  void remove(Collider* c);
  void add(Rigidbody* b);
  void remove(Rigidbody* b);
  void add(WheelCollider* w);
  void remove(WheelCollider* w);
  void colliderChanged(Collider* c);
  void bodyChanged(Rigidbody* b);

  std::unique_ptr<PhysicsWorld> impl_;
};

}  // namespace eng
