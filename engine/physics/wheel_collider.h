// A raycast wheel on a child object of a vehicle body. The suspension hangs down the object's up
// axis from `center`; every fixed step a ray finds the ground, the spring and damper push the body
// up, and tyre friction (grip times load) drives, brakes and steers it.
#pragma once

#include "engine/core/component.h"

namespace eng {

class Collider;
class Rigidbody;
class Physics;
struct PhysicsWorld;

struct WheelHit {
  Vec3 point;
  Vec3 normal;
  Collider* collider = nullptr;
  float force = 0;         // suspension force, N
  float forwardSpeed = 0;  // ground speed along the tyre, m/s
  float sidewaysSlip = 0;  // ground speed across the tyre (sliding), m/s
};

class WheelCollider : public Behaviour {
 public:
  ~WheelCollider() override;

  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  float spring = 35000;     // N/m
  float damper = 4500;      // N/(m/s)
  float mass = 20;          // for spinning in the air
  float forwardGrip = 1.0f; // friction coefficient along the tyre
  float sideGrip = 1.0f;    // friction coefficient across the tyre
  float motorTorque = 0;    // N m, positive drives forward
  float brakeTorque = 0;    // N m, >= 0
  float steerAngle = 0;     // degrees about the up axis, positive turns right
  Vec3 center{};            // suspension top in the object's local space

  // Wheel turning speed, revolutions per minute (positive rolling forward).
  float rpm() const { return rpm_; }
  bool isGrounded() const { return grounded_; }
  // False while in the air.
  bool getGroundHit(WheelHit& hit) const;
  // Where the wheel mesh goes: suspension travel, steering and spin included.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  Rigidbody* attachedRigidbody() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  friend struct PhysicsWorld;
  Rigidbody* body_ = nullptr;
  bool registered_ = false;
  bool grounded_ = false;
  float rpm_ = 0;
  float omega_ = 0;        // rad/s
  float spinDegrees_ = 0;
  float travel_ = 0;       // wheel centre below the suspension top, m
  WheelHit hit_;
  Ref<Collider> hitCollider_;
};

}  // namespace eng
