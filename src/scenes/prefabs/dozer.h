// The tracked dozer: track chains that run with the pedals, a cab on its hood, lift arms that
// swing its bucket up (the pick-up's lever) and a bucket on the arms' tip that the arm slider
// tilts. It picks up what it touches tagged "Obstacle".
#pragma once

#include <string>

#include "engine/core/object.h"

class dozarPickupobjects;

namespace prefab {

struct Dozer {
  eng::GameObject* body = nullptr;
  eng::GameObject* bucketArm = nullptr;  // the slider's arm: turned to (0, 90, v)
  dozarPickupobjects* pickup = nullptr;  // its lever, and the boulder in its bucket, set; the heap is the level's
};

// Placed on the ground at `pos` facing `yaw` degrees. The tracks scroll with the on-screen
// pedals of the scene the dozer is built in, when it has them.
Dozer dozer(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float yaw);

// A boulder of the quarry, `size` across, with a collider, tagged "Obstacle" when `loose`.
eng::GameObject* boulder(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float size, bool loose);

}  // namespace prefab
