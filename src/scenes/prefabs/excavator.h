// The tracked excavator of the truck-loading levels, with its scripted loading sequence: a
// turning upper body and three real joints (boom, stick, bucket), three piles of earth in its
// reach, the earth each scoop carries, and the dust cloud over the truck's bed.
#pragma once

#include <string>

#include "engine/core/object.h"

class Maintruckanim;
class TruckLoading;

namespace prefab {

struct Excavator {
  eng::GameObject* root = nullptr;  // "Crane"
  Maintruckanim* sequence = nullptr;  // disabled until the truck parks
  eng::Vec3 dumpPoint;  // where the bucket empties, on the ground below it (world)
};

// An excavator "Crane" standing at `pos` facing `yaw` degrees, its sequence wired to its joints,
// its piles "ground_pile 1" to "ground_pile 3" placed where its bucket digs. A truck's bed must
// stand under `dumpPoint` for the loads to land in it.
Excavator excavator(eng::GameObject* parent, eng::Vec3 pos, float yaw);

// Empties a dump truck's bed and gives it the three loads the excavator tips in, hidden until
// then, as `side`'s Inground1 to Inground3.
void bedLoads(eng::GameObject* truck, TruckLoading* side);

// Where on a dump truck (its own frame) the middle of its bed is, on the ground.
eng::Vec3 bedCentre();

}  // namespace prefab
