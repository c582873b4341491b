// A simulated body: the colliders of its object and children form one compound Bullet body.
// Physics writes its pose back to the transform after every fixed step; moving the transform from
// game code teleports it (velocity kept). A kinematic body follows its transform and pushes others.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class Collider;
class WheelCollider;
class Physics;
struct PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Linear and angular drag: every fixed step v <- v / (1 + drag * dt).
  float drag = 0;
  float angularDrag = 0.05f;

  float mass() const { return mass_; }
  void setMass(float kg);
  bool isKinematic() const { return kinematic_; }
  // Switching keeps the pose; the body stops, and resumes from there when switched back.
  void setKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Centre of mass in the object's local space (the object's origin unless set).
  Vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(Vec3 local);
  Vec3 worldCenterOfMass() const;
  // Rotation about the frozen world axes is cancelled (keeps traffic cars upright).
  void setFreezeRotation(bool x, bool y, bool z);

  // World-space velocity of the centre of mass, m/s.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  // World-space angular velocity, rad/s.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  float speed() const { return velocity().length(); }
  // Velocity of the body at a world point.
  Vec3 pointVelocity(Vec3 worldPoint) const;

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  friend struct PhysicsWorld;
  friend class WheelCollider;
  void updateMass();
  void applyFlags();

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  Vec3 centerOfMass_{};
  Vec3 angularFactor_{1, 1, 1};

  std::unique_ptr<btCompoundShape> shape_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> solids_;   // compound children, in child order
  std::vector<Collider*> sensors_;  // trigger colliders riding on this body
  std::vector<WheelCollider*> wheels_;
  Vec3 appliedCom_{};  // the centre of mass Bullet's body was built around
  Vec3 preStepVelocity_{}, preStepAngular_{};  // for collision reports
  uint64_t stamp_ = 0;
  int group_ = 0;  // keeps a body's own parts from meeting each other
  bool registered_ = false;
  bool inWorld_ = false;
};

}  // namespace eng
