// The container truck: a tractor unit and a flat trailer in one, carrying a 20-foot container.
// Its beacon turns on a looping animation while it drives.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace prefab {

struct ContainerTruck {
  eng::GameObject* body = nullptr;       // carries the beacon's animation player
  eng::GameObject* container = nullptr;  // the container on the trailer
};

// Placed with its wheels on the ground at `pos`, facing `yaw` degrees (0 faces +Z).
ContainerTruck containerTruck(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float yaw);

constexpr float kContainerTruckRide = 0.8f;  // the body's origin over the ground
constexpr float kContainerTruckSensorHalfSpan = 3.9f;

}  // namespace prefab
