// The player's machine: reads the driving inputs, runs the engine and automatic gearbox, and sets
// torque, brake and steering on the wheel colliders under its body every fixed step.
//
// The last vehicle enabled (or made current) is the current one (camera, engine sound,
// speedometer read it); it stops being current when disabled.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/vehicle/vehicle_input.h"
#include "engine/vehicle/vehicle_tuning.h"

namespace eng {

class Rigidbody;
class WheelCollider;

// The steered wheels' angle at full input, degrees, at `kmh` going forwards or backing.
float steerLock(const VehicleTuning& t, float kmh, bool reversing);
// The same without the yard lock of walking pace: the lock fading from rest to road speed.
float roadSteerLock(const VehicleTuning& t, float kmh, bool reversing);

class VehicleController : public Behaviour {
 public:
  // The autopilot (or a test) drives through this; it is combined with the player's sources.
  VehicleInput programmaticInput;
  // The current vehicle also reads the keyboard, pad and screen; off for machines that only the
  // program drives.
  bool readsPlayerInput = true;

  const VehicleTuning& tuning() const { return tuning_; }
  // Applies a tuning to the body and wheels (at once if started, else at Start).
  void setTuning(const VehicleTuning& t);

  // The current vehicle, or null.
  static VehicleController* current();
  // Makes this enabled vehicle the current one: the work goes on with another machine.
  void makeCurrent();

  float speedKmh() const;
  // How fast the body has really gone over the ground over the last few tenths of a second,
  // km/h: a machine wedged against a wall, its wheels spinning and its body rocking, reads 0.
  float groundSpeedKmh() const;
  // Engine speed and the drive pedal, for the engine sound.
  float rpm() const { return rpm_; }
  float throttle() const { return drive_; }
  // 1.. forward gears, -1 reverse.
  int gear() const { return gear_; }
  bool isReversing() const { return gear_ < 0; }
  bool isBraking() const { return braking_; }
  // What the controller drove with on the last fixed step.
  const VehicleInput& input() const { return input_; }
  Rigidbody* body() const { return body_.get(); }
  // The steered axle to the middle of the others, m; 0 with no unsteered axle.
  float wheelbase() const { return wheelbase_; }
  // The steered wheels' angle on the last fixed step, degrees.
  float steerAngle() const { return steer_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void applyTuning();
  // Pulls the body's spin about its up axis towards the turn the steered wheels make.
  void dampYaw(float forwardSpeed, float dt);
  void recordPosition();

  VehicleTuning tuning_;
  Ref<Rigidbody> body_;
  std::vector<Ref<WheelCollider>> wheels_;
  std::vector<bool> steered_, driven_;
  VehicleInput input_;
  int gear_ = 1;
  float shiftTimer_ = 0;
  float steer_ = 0;
  float wheelbase_ = 0;  // m, 0 with no unsteered axle
  float heldSteer_ = 0;  // the steer keys' and arrow buttons' ramp
  HeldOver heldOver_;    // the player's controls still down from the machine driven before
  // Where the body stood on the last fixed steps (a ring), for the speed over ground.
  std::array<Vec3, 18> trail_{};
  int trailNext_ = 0, trailCount_ = 0;
  float rpm_ = 0;
  float drive_ = 0;
  bool braking_ = false;
  bool started_ = false;
};

}  // namespace eng
