// The harbour: the quay with its wall, bollards and the sea beyond, and the cargo ship that
// comes alongside to take the container: a hull with a deck the container lands on, a bridge,
// a funnel and a deck crane that swings once the container is aboard.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/color.h"

namespace prefab {

struct Ship {
  eng::GameObject* root = nullptr;       // carries its mover and animation player, both disabled
  eng::GameObject* container = nullptr;  // the container on its deck, hidden until it comes aboard
};

// The quay wall along x = `edgeX` from `zFrom` to `zTo` (the land west of it, the sea east), and
// the ship's berth "Target" `berthOffset` off the wall.
void quay(eng::GameObject* parent, float edgeX, float zFrom, float zTo, float berthOffset);
// A ship lying at `pos` heading north (+Z) that sails to "Target" at `speed` once its mover runs.
Ship cargoShip(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float speed);

// A 20-foot freight container, its doors at its back, standing on its floor at `local`.
eng::GameObject* freightContainer(eng::GameObject* parent, const std::string& name, eng::Vec3 local, float yaw,
                                  eng::Color paint);

}  // namespace prefab
