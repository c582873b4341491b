// The tests' truck on Bullet: a box body on four wheel colliders with the engine's controller,
// tuned as `t`; the size of the site's dump truck.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"

namespace test {

inline eng::GameObject* makeTruck(const char* name, eng::Vec3 at, const eng::VehicleTuning& t) {
  eng::GameObject* truck = eng::GameObject::create(name);
  truck->transform().setPosition(at);
  truck->addComponent<eng::Rigidbody>();
  auto* shell = truck->addComponent<eng::BoxCollider>();
  shell->setSize({2.4f, 1.4f, 6});
  shell->setCenter({0, 1.0f, 0});
  for (float x : {-1.0f, 1.0f})
    for (float z : {2.0f, -2.0f}) {
      eng::GameObject* w = eng::GameObject::create("Wheel", truck);
      w->transform().setLocalPosition({x, 0, z});
      w->addComponent<eng::WheelCollider>()->radius = 0.55f;
    }
  truck->addComponent<eng::VehicleController>()->setTuning(t);
  return truck;
}

}  // namespace test
