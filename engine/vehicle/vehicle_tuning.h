// How a vehicle handles: engine, gearbox, brakes, steering and suspension. The defaults are a
// two-axle truck of 12 t.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

struct TorquePoint {
  float rpm;
  float torque;  // N m at the crankshaft
};

struct VehicleTuning {
  // Body. A low centre of mass keeps tall machines on their wheels in sharp turns.
  float mass = 12000;
  Vec3 centerOfMass{0, -0.3f, 0};  // local to the body object
  float drag = 0.05f;
  float angularDrag = 1.0f;

  // Engine and automatic gearbox.
  std::vector<TorquePoint> torqueCurve{{700, 900}, {1400, 1500}, {2200, 1300}, {2600, 700}};
  float idleRpm = 700;
  float maxRpm = 2600;
  std::vector<float> gears{4.0f, 2.6f, 1.7f, 1.2f, 0.9f};
  float reverseGear = 4.0f;
  float finalDrive = 4.0f;
  float efficiency = 0.85f;
  float upshiftRpm = 2100;
  float downshiftRpm = 1000;
  float shiftTime = 0.25f;  // seconds without drive while shifting
  bool allWheelDrive = false;
  float maxSpeedKmh = 60;
  float maxReverseKmh = 11;  // a truck backs at a brisk walk at most
  float reverseBelowKmh = 3;  // the brake pedal held below this selects reverse

  // Brakes, N m per wheel.
  float brakeTorque = 30000;
  float handbrakeTorque = 40000;  // rear wheels
  float idleBrakeTorque = 1500;   // engine braking with no pedal: a parked machine stays put

  // Steering: the lock shrinks from `steerLow` at rest to `steerHigh` at `steerFadeKmh`; at
  // walking pace (up to `fullLockKmh`, half the fade's speed at most) it opens to the yard lock
  // `fullLock`, so a machine turns tight in a bay.
  float steerLow = 35;
  float fullLock = 45;
  float fullLockKmh = 8;
  float steerHigh = 12;
  float steerFadeKmh = 50;
  float steerRate = 90;  // degrees per second the wheels turn

  // Suspension: the springs sag `sag` of their travel under the machine's weight.
  float suspensionDistance = 0.3f;
  float sag = 0.4f;
  float dampingRatio = 0.5f;
  float grip = 1.0f;
  float wheelMass = 150;
};

// Crankshaft torque at an engine speed (linear between the curve's points, flat past its ends).
float engineTorque(const VehicleTuning& t, float rpm);

}  // namespace eng
