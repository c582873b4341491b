#include "src/level/machine_table.h"

#include <array>
#include <cassert>

namespace {

using eng::MachineTone;
using eng::VehicleTuning;

// Heavy and slow: one gear, a crawl, gentle steering.
VehicleTuning roadRoller() {
  VehicleTuning t;
  t.mass = 10000;
  t.torqueCurve = {{700, 1000}, {1600, 1400}, {2400, 900}};
  t.gears = {7.0f};
  t.reverseGear = 7.0f;
  t.maxSpeedKmh = 14;
  t.maxReverseKmh = 8;
  t.steerLow = 28;
  t.fullLock = 38;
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
VehicleTuning dozer() {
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
  t.fullLock = 40;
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
VehicleTuning asphaltMachine() {
  VehicleTuning t;
  t.mass = 11000;
  t.torqueCurve = {{700, 1000}, {1500, 1300}, {2300, 900}};
  t.gears = {7.0f};
  t.reverseGear = 7.0f;
  t.maxSpeedKmh = 10;
  t.maxReverseKmh = 6;
  t.steerLow = 25;
  t.fullLock = 35;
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
VehicleTuning concreteTruck() {
  VehicleTuning t;
  t.mass = 14000;
  t.centerOfMass = {0, -0.5f, 0};
  t.maxSpeedKmh = 55;
  t.steerHigh = 10;
  t.sag = 0.45f;
  return t;
}

// Long and heavy: less lock, slower steering, more brake.
VehicleTuning containerTruck() {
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

// Firing notes: (idle rpm / 60) x cylinders / 2 for the site's diesels.
constexpr MachineTone kDumpTruckTone{.idleHz = 35, .topHz = 130, .bark = 0.9f, .rough = 0.8f, .rumble = 1.05f};

// The dump truck is the engine's default vehicle; the pipe truck is a dump truck with a rack, its
// engine tuned to idle higher under the pipes' weight, with a harder, rattling note.
const std::array<MachineRow, 7> kMachines = {{
    {Machine::DumpTruck, VehicleTuning{}, kDumpTruckTone},
    {Machine::Roller,
     roadRoller(),
     {.idleHz = 28, .topHz = 95, .bark = 0.5f, .rough = 1, .rumble = 1.55f, .loudness = 0.9f, .whineHz = 360}},
    {Machine::AsphaltPaver,
     asphaltMachine(),
     {.idleHz = 32, .topHz = 110, .bark = 0.6f, .rough = 0.7f, .rumble = 1.2f, .loudness = 0.9f, .whineHz = 400}},
    {Machine::Dozer,
     dozer(),
     {.idleHz = 26, .topHz = 100, .bark = 0.7f, .rough = 1, .rumble = 2.1f, .loudness = 1.1f, .whineHz = 380}},
    {Machine::ConcreteTruck,
     concreteTruck(),
     {.idleHz = 33, .topHz = 125, .bark = 0.8f, .rough = 0.7f, .rumble = 1.45f}},
    {Machine::PipeTruck,
     VehicleTuning{},
     {.idleHz = 40, .topHz = 145, .bark = 0.75f, .rough = 1, .rumble = 1.25f, .whineHz = 450}},
    {Machine::ContainerTruck,
     containerTruck(),
     {.idleHz = 30, .topHz = 120, .bark = 1, .rough = 0.6f, .rumble = 0.9f, .loudness = 1.1f}},
}};

}  // namespace

const MachineRow& machineRow(Machine m) {
  const MachineRow& row = kMachines[size_t(m)];
  assert(row.machine == m && "the rows follow the order of Machine");
  return row;
}

namespace site_tones {
MachineTone excavator() {
  return {.idleHz = 30, .topHz = 105, .bark = 0.6f, .rough = 0.9f, .rumble = 1.5f, .loudness = 0.9f, .whineHz = 440};
}
MachineTone crane() {
  return {.idleHz = 34, .topHz = 110, .bark = 0.5f, .rough = 0.6f, .rumble = 0.72f, .loudness = 0.8f, .whineHz = 470};
}
MachineTone car() {
  return {.idleHz = 28, .topHz = 190, .bark = 0.4f, .rough = 0.2f, .rumble = 0.4f, .loudness = 0.45f, .beeper = false};
}
}  // namespace site_tones
