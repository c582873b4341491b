// Setting a vehicle down by a bay for the parking tests, and reading what the HUD tells it.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/support/harness.h"

namespace test {

// Stands `v` still with its middle `along` and `across` the bay (its mouth at -z), turned `yaw`
// degrees from the bay's heading, just above the ground it stood on.
inline void standInBay(eng::VehicleController* v, const eng::Transform& bay, float along, float across, float yaw) {
  eng::Vec3 at = bay.position() + bay.forward() * along + bay.right() * across;
  at.y = v->transform().position().y + 0.05f;
  v->transform().setPositionAndRotation(at, eng::Quat::euler(0, bay.eulerAngles().y + yaw, 0));
  v->body()->setVelocity({});
  v->body()->setAngularVelocity({});
}

// Opens level 1 and stands its truck by the level's bay as standInBay does; the bay, or null
// when the level or its bay did not open.
inline eng::GameObject* standInLevelOnesBay(Harness& h, float along, float across, float yaw) {
  if (!h.startLevel(1)) return nullptr;
  eng::GameObject* bay = h.find("Bay");
  if (bay) standInBay(eng::VehicleController::current(), bay->transform(), along, across, yaw);
  return bay;
}

// The driving hint on screen, or "" when none shows.
inline std::string drivingHint(const Harness& h) {
  eng::GameObject* text = h.find("DriveHintText");
  return h.find("DriveHint") && text ? text->getComponent<eng::Text>()->text : "";
}

}  // namespace test
