// The road-building machines the player drives: the asphalt paver, with a body that tips back to
// feed the hot mix and a screed that lays it, and the concrete mixer truck with its turning drum
// and pouring chute. Each is placed with its wheels on the ground at `pos`, facing `yaw` degrees
// (0 faces +Z), and carries the "Front" and "Back" parking sensors.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace prefab {

struct Paver {
  eng::GameObject* body = nullptr;    // tagged "Player", with the driving controller
  eng::GameObject* tipper = nullptr;  // the body that tilts back, hinged at its rear edge
  eng::GameObject* hotMix = nullptr;  // the steaming mix at the screed, hidden until paving starts
};
Paver asphaltPaver(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float yaw);

struct MixerTruck {
  eng::GameObject* body = nullptr;  // tagged "Player", with the driving controller
  eng::GameObject* drum = nullptr;  // turns for ever about its own axis
  eng::GameObject* pour = nullptr;  // the concrete running down the chute, hidden until a pour
};
MixerTruck concreteMixer(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float yaw);

// Half the length between the two parking sensors of each machine (bays must be longer).
constexpr float kPaverSensorHalfSpan = 3.0f;
constexpr float kMixerSensorHalfSpan = 3.8f;

}  // namespace prefab
