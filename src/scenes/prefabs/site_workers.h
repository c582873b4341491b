// Site workers: figures in hard hats and high-visibility vests that walk back and forth between
// two points on the site, swinging their arms and legs.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/color.h"

namespace prefab {

// A worker walking between `pointA` and `pointB` at `speed` m/s. The figure faces +Z at yaw 0;
// the walk turns it to -180 on the way to B and to 0 on the way back, so a walk along -Z from A
// to B has it face where it goes. Returns the figure; its end points are objects beside it.
eng::GameObject* siteWorker(eng::GameObject* parent, const std::string& name, eng::Vec3 pointA, eng::Vec3 pointB,
                            float speed, eng::Color vest);

// Seconds of one stride (left and right leg forward once each).
constexpr float kStrideSeconds = 0.9f;

}  // namespace prefab
