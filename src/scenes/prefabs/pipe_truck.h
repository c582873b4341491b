// The pipe truck: a flatbed with stakes and a bundle of pipes strapped on behind the cab.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace prefab {

struct PipeTruck {
  eng::GameObject* body = nullptr;
  eng::GameObject* pipes = nullptr;  // the load, "PipeLoad"
};

// Placed with its wheels on the ground at `pos`, facing `yaw` degrees (0 faces +Z).
PipeTruck pipeTruck(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float yaw);

// A stack of pipes in the yard, `length` long along `yaw`, with a collider: a wall of the lanes.
eng::GameObject* pipeStack(eng::GameObject* parent, eng::Vec3 pos, float yaw, float length);

// How far behind the truck's middle the middle of its load lies, and how high it sits.
constexpr float kPipeLoadBehind = 1.3f;
constexpr float kPipeLoadHeight = 2.1f;  // over the ground
constexpr float kPipeTruckSensorHalfSpan = 3.8f;

}  // namespace prefab
