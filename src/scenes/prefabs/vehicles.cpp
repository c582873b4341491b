#include "src/scenes/prefabs/vehicles.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_tuning.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

void WheelVisual::LateUpdate() {
  auto* w = static_cast<eng::WheelCollider*>(wheel);
  if (!w) return;
  Vec3 p;
  eng::Quat q;
  w->getWorldPose(p, q);
  transform().setPositionAndRotation(p, q);
}

namespace {

// A wheel collider at `local` with a tyre mesh that follows it; `width` of the tyre.
void wheel(GameObject* body, const std::string& name, Vec3 local, float radius, float width, Color tyre,
           float meshOffsetX = 0) {
  GameObject* w = GameObject::create(name, body);
  w->transform().setLocalPosition(local);
  auto* wc = w->addComponent<eng::WheelCollider>();
  wc->radius = radius;
  GameObject* pose = GameObject::create(name + "Mesh", body);
  pose->addComponent<WheelVisual>()->wheel = wc;
  GameObject* tyreMesh = part(pose, "Tyre", Primitive::Cylinder, {meshOffsetX, 0, 0}, {radius * 2, width, radius * 2},
                              paint(tyre), {0, 0, 90});
  part(tyreMesh, "Hub", Primitive::Cylinder, {0, 0.02f, 0}, {0.55f, 1.05f, 0.55f}, paint(Color::hex(0xb9b9b9)));
}

}  // namespace

GameObject* dumpTruck(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  const Color yellow = Color::hex(0xf2b01e), dark = Color::hex(0x2b2f36), tyre = Color::hex(0x1c1c1c);
  GameObject* t = machineBody(parent, name, pos + Vec3{0, 0.8f, 0}, yaw, {2.5f, 1.3f, 7.2f}, {0, 1.0f, 0});
  part(t, "Chassis", Primitive::Box, {0, 0.75f, 0}, {2.2f, 0.5f, 7.0f}, paint(dark));
  part(t, "Cab", Primitive::RoundedBox, {0, 1.95f, 2.55f}, {2.4f, 1.9f, 1.8f}, paint(yellow));
  part(t, "Windscreen", Primitive::Box, {0, 2.25f, 3.46f}, {2.0f, 0.8f, 0.05f}, paint(Color::hex(0x8fc3e6)));
  part(t, "Bed", Primitive::Box, {0, 1.75f, -1.0f}, {2.5f, 1.4f, 4.6f}, paint(Color::hex(0xd9901a)));
  part(t, "BedLoad", Primitive::Box, {0, 2.3f, -1.0f}, {2.2f, 0.4f, 4.2f}, paint(Color::hex(0x8a6a45)));
  part(t, "Bumper", Primitive::Box, {0, 0.75f, 3.6f}, {2.5f, 0.35f, 0.2f}, paint(dark));
  part(t, "Beacon", Primitive::Cylinder, {0, 3.0f, 2.3f}, {0.25f, 0.2f, 0.25f}, paint(Color::hex(0xff7a00)));
  for (float x : {-1.1f, 1.1f}) {
    wheel(t, x < 0 ? "WheelFL" : "WheelFR", {x, 0, 2.4f}, 0.6f, 0.5f, tyre);
    wheel(t, x < 0 ? "WheelRL" : "WheelRR", {x, 0, -2.2f}, 0.6f, 0.5f, tyre);
  }
  parkingSensors(t, kDumpTruckSensorHalfSpan, 1.0f);
  t->addComponent<eng::VehicleController>()->setTuning(eng::VehicleTuning::dumpTruck());
  t->addComponent<eng::MachineSound>()->tone = eng::MachineTone::dumpTruck();
  return t;
}

GameObject* roadRoller(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  const Color orange = Color::hex(0xf28c1e), dark = Color::hex(0x2b2f36), steel = Color::hex(0x8d949c);
  GameObject* r = machineBody(parent, name, pos + Vec3{0, 0.85f, 0}, yaw, {2.0f, 1.2f, 4.4f}, {0, 0.9f, 0});
  part(r, "Frame", Primitive::Box, {0, 0.9f, -0.3f}, {1.8f, 0.7f, 3.2f}, paint(orange));
  part(r, "DrumYoke", Primitive::Box, {0, 1.2f, 1.6f}, {2.2f, 0.5f, 0.6f}, paint(orange));
  part(r, "Seat", Primitive::RoundedBox, {0, 1.7f, -0.6f}, {0.8f, 0.6f, 0.8f}, paint(dark));
  part(r, "Canopy", Primitive::Box, {0, 2.8f, -0.6f}, {1.8f, 0.1f, 1.8f}, paint(orange));
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.3f, 0.1f})
      part(r, "Post", Primitive::Box, {x, 2.2f, z}, {0.08f, 1.2f, 0.08f}, paint(dark));
  // The drum runs on two wheel colliders; one mesh spans both.
  wheel(r, "DrumL", {-0.6f, 0, 1.6f}, 0.75f, 2.0f, steel, 0.6f);
  auto* drumR = GameObject::create("DrumR", r);
  drumR->transform().setLocalPosition({0.6f, 0, 1.6f});
  drumR->addComponent<eng::WheelCollider>()->radius = 0.75f;
  wheel(r, "TyreL", {-0.9f, 0, -1.4f}, 0.7f, 0.6f, Color::hex(0x1c1c1c));
  wheel(r, "TyreR", {0.9f, 0, -1.4f}, 0.7f, 0.6f, Color::hex(0x1c1c1c));
  parkingSensors(r, kRollerSensorHalfSpan, 0.9f);
  r->addComponent<eng::VehicleController>()->setTuning(eng::VehicleTuning::roadRoller());
  r->addComponent<eng::MachineSound>()->tone = eng::MachineTone::roadRoller();
  return r;
}

}  // namespace prefab
