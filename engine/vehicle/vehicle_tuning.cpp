#include "engine/vehicle/vehicle_tuning.h"

namespace eng {

float engineTorque(const VehicleTuning& t, float rpm) {
  const auto& c = t.torqueCurve;
  if (c.empty()) return 0;
  if (rpm <= c.front().rpm) return c.front().torque;
  for (size_t i = 1; i < c.size(); ++i)
    if (rpm <= c[i].rpm) return lerp(c[i - 1].torque, c[i].torque, (rpm - c[i - 1].rpm) / (c[i].rpm - c[i - 1].rpm));
  return c.back().torque;
}

VehicleTuning VehicleTuning::dumpTruck() { return {}; }

// Heavy and slow: one gear, a crawl, gentle steering.
VehicleTuning VehicleTuning::roadRoller() {
  VehicleTuning t;
  t.mass = 10000;
  t.torqueCurve = {{700, 1000}, {1600, 1400}, {2400, 900}};
  t.gears = {7.0f};
  t.reverseGear = 7.0f;
  t.maxSpeedKmh = 14;
  t.maxReverseKmh = 8;
  t.steerLow = 28;
  t.steerHigh = 20;
  t.steerFadeKmh = 14;
  t.steerRate = 45;
  t.drag = 0.3f;
  t.idleBrakeTorque = 6000;
  t.suspensionDistance = 0.15f;
  t.dampingRatio = 0.8f;
  return t;
}

// The heaviest: all-wheel drive, lots of pull, tight turns at walking pace.
VehicleTuning VehicleTuning::dozer() {
  VehicleTuning t;
  t.mass = 16000;
  t.centerOfMass = {0, -0.5f, 0};
  t.torqueCurve = {{700, 2200}, {1400, 2800}, {2200, 2000}};
  t.gears = {8.0f, 5.0f};
  t.reverseGear = 8.0f;
  t.allWheelDrive = true;
  t.maxSpeedKmh = 12;
  t.maxReverseKmh = 8;
  t.steerLow = 40;
  t.steerHigh = 30;
  t.steerFadeKmh = 12;
  t.steerRate = 60;
  t.drag = 0.3f;
  t.angularDrag = 2.0f;
  t.idleBrakeTorque = 8000;
  t.suspensionDistance = 0.15f;
  t.dampingRatio = 0.8f;
  t.grip = 1.2f;
  return t;
}

// Paves at a crawl and must hold a line.
VehicleTuning VehicleTuning::asphaltMachine() {
  VehicleTuning t;
  t.mass = 11000;
  t.torqueCurve = {{700, 1000}, {1500, 1300}, {2300, 900}};
  t.gears = {7.0f};
  t.reverseGear = 7.0f;
  t.maxSpeedKmh = 10;
  t.maxReverseKmh = 6;
  t.steerLow = 25;
  t.steerHigh = 18;
  t.steerFadeKmh = 10;
  t.steerRate = 40;
  t.drag = 0.3f;
  t.idleBrakeTorque = 6000;
  t.suspensionDistance = 0.15f;
  t.dampingRatio = 0.8f;
  return t;
}

// A loaded drum rides high: lower centre of mass, softer steering at speed.
VehicleTuning VehicleTuning::concreteTruck() {
  VehicleTuning t;
  t.mass = 14000;
  t.centerOfMass = {0, -0.5f, 0};
  t.maxSpeedKmh = 55;
  t.steerHigh = 10;
  t.sag = 0.45f;
  return t;
}

// Long and heavy: less lock, slower steering, more brake.
VehicleTuning VehicleTuning::containerTruck() {
  VehicleTuning t;
  t.mass = 16000;
  t.torqueCurve = {{700, 1200}, {1400, 2000}, {2200, 1700}, {2600, 900}};
  t.gears = {4.5f, 3.0f, 2.0f, 1.4f, 1.0f, 0.8f};
  t.maxSpeedKmh = 65;
  t.steerLow = 28;
  t.steerHigh = 8;
  t.steerFadeKmh = 60;
  t.steerRate = 60;
  t.brakeTorque = 40000;
  t.angularDrag = 1.5f;
  return t;
}

}  // namespace eng
