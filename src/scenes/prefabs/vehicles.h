// The player's machines: body, wheels, cab and load bed from primitives, a driving controller
// tuned per machine, and the "Front" and "Back" parking sensors at the two ends.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace prefab {

// Keeps a wheel's mesh where its wheel collider says the wheel is (suspension, steering, spin).
class WheelVisual : public eng::Behaviour {
 public:
  eng::Behaviour* wheel = nullptr;  // the WheelCollider it follows
  void LateUpdate() override;
};

// A dump truck: a long, tall machine with a tipping bed. Placed with its wheels on the ground at
// `pos`, facing `yaw` degrees (0 faces +Z).
eng::GameObject* dumpTruck(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float yaw);
// A road roller: a heavy front drum and two rear tyres; slow and steady.
eng::GameObject* roadRoller(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float yaw);

// Half the length between the two parking sensors of each machine (bays must be longer).
constexpr float kDumpTruckSensorHalfSpan = 3.6f;
constexpr float kRollerSensorHalfSpan = 2.4f;

}  // namespace prefab
