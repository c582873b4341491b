// The machines a level puts the player in, one row each: how it handles and what it sounds like.
// A new machine is a value of `Machine` and a row in machine_table.cpp (then its model in
// scenes/prefabs and its help panel picture); the engine knows none of them.
#pragma once

#include "engine/audio/machine_voice.h"
#include "engine/vehicle/vehicle_tuning.h"

enum class Machine { DumpTruck, Roller, AsphaltPaver, Dozer, ConcreteTruck, PipeTruck, ContainerTruck };

struct MachineRow {
  Machine machine;
  eng::VehicleTuning tuning;
  eng::MachineTone tone;
};

// The row of a machine.
const MachineRow& machineRow(Machine m);

// The site's other engines, which no player drives.
namespace site_tones {
eng::MachineTone excavator();
eng::MachineTone crane();
// A passing car: a smaller, higher petrol engine, no beeper.
eng::MachineTone car();
}  // namespace site_tones
