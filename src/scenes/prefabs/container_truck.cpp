/*
 * Builds the container truck out of simple shapes hung on one body, and hands back that body
 * together with its container. Parts are placed in the body's own frame, where +Z is forward and
 * the origin rides kContainerTruckRide over the ground. The driving, sound, shadow and animation
 * components then go on the same body, with handling and tone read from the truck's row of the
 * machine table. The beacon's clip finds its pivot by name, so the two names have to change
 * together.
 */
#include "src/scenes/prefabs/container_truck.h"

#include "engine/anim/animation.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_tuning.h"
#include "src/level/machine_table.h"
#include "src/machines/ship_sequence.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/ship_quay.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {

// The beacon on the cab roof turns once a second.
eng::AnimationClip beacon() {
  eng::AnimationClip c;
  c.name = "Beacon";
  c.loop = true;
  // Keys are Euler angles in degrees. 0 and 360 are the same pose, so the loop joins without a
  // jump.
  c.curves = {{"BeaconTop", eng::TransformCurve::Rotation, {{0, {0, 0, 0}}, {1, {0, 360, 0}}}}};
  return c;
}

}  // namespace

ContainerTruck containerTruck(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  auto red = glossy(Color::hex(0xc23b2e), 0.6f), dark = glossy(Color::hex(0x2b2f36), 0.15f);
  auto chrome = glossy(Color::hex(0xc9ced4), 0.9f);
  ContainerTruck out;
  // Raising the origin by the ride height lets callers pass a point on the ground: a part at y 0.7
  // ends up 1.5 above `pos`.
  GameObject* t = out.body =
      machineBody(parent, name, pos + Vec3{0, kContainerTruckRide, 0}, yaw, {2.5f, 1.4f, 8.4f}, {0, 1.0f, 0});
  part(t, "Chassis", Primitive::Box, {0, 0.7f, 0}, {1.9f, 0.4f, 8.2f}, dark);
  part(t, "Cab", Primitive::RoundedBox, {0, 1.95f, 3.2f}, {2.45f, 2.1f, 1.8f}, red);
  part(t, "Sleeper", Primitive::RoundedBox, {0, 2.2f, 2.1f}, {2.4f, 1.7f, 0.8f}, red);
  part(t, "Windscreen", Primitive::Box, {0, 2.4f, 4.11f}, {2.1f, 0.9f, 0.05f}, glass());
  for (float x : {-1.23f, 1.23f}) part(t, "SideWindow", Primitive::Box, {x, 2.45f, 3.35f}, {0.04f, 0.75f, 0.9f}, glass());
  part(t, "Grille", Primitive::Box, {0, 1.3f, 4.12f}, {1.5f, 0.65f, 0.04f}, chrome);
  part(t, "Bumper", Primitive::Box, {0, 0.75f, 4.2f}, {2.5f, 0.3f, 0.18f}, chrome);
  for (float x : {-0.95f, 0.95f}) {
    part(t, "HeadLamp", Primitive::Box, {x, 1.2f, 4.15f}, {0.34f, 0.2f, 0.04f}, lamp(Color::hex(0xfff4d0)));
    part(t, "TailLamp", Primitive::Box, {x, 0.95f, -4.15f}, {0.3f, 0.15f, 0.04f}, lamp(Color::hex(0xe2261c)));
    part(t, "Stack", Primitive::Cylinder, {x * 1.15f, 2.6f, 2.45f}, {0.16f, 1.6f, 0.16f}, chrome);
    part(t, "Tank", Primitive::Cylinder, {x * 1.1f, 0.85f, 1.3f}, {0.5f, 1.0f, 0.5f}, chrome, {90, 0, 0});
  }
  for (float x : {-1.23f, 1.23f}) {
    // Which way is outward on this side: the mirror goes 0.4 further out, at x 1.63 or -1.63.
    float side = x > 0 ? 1.0f : -1.0f;
    mirror(t, side, {x + side * 0.4f, 2.3f, 3.85f}, dark);
    part(t, "Step", Primitive::Box, {x * 1.04f, 0.9f, 3.2f}, {0.3f, 0.06f, 0.5f}, dark);
    mud(t, x * 0.8f, {{0.2f, 0.72f, -2.4f}, {0.16f, 0.7f, 0.9f}});
  }
  // The name is the path in beacon()'s curve. The cab's top is at 1.95 + 1.05 = 3.0, so the lens
  // stands on it.
  GameObject* top = pivot(t, "BeaconTop", {0, 3.1f, 3.0f});
  part(top, "Lens", Primitive::Cylinder, {}, {0.28f, 0.22f, 0.28f}, lamp(Color::hex(0xff8a00)));
  // Set off the axis on purpose: a round lens turning about its own centre would look still.
  part(top, "Mirror", Primitive::Box, {0.09f, 0, 0}, {0.1f, 0.18f, 0.2f}, lamp(Color::hex(0xfff2c0)));
  part(t, "Trailer", Primitive::Box, {0, 1.05f, -1.05f}, {2.5f, 0.22f, 6.3f}, dark);
  // A child of the body, so it rides along with the truck.
  out.container = freightContainer(t, "TruckContainer", {0, 0.36f, -1.05f}, 0, Color::hex(0x2f6fb0));

  const Color tyre = Color::hex(0x1c1c1c);
  for (float x : {-1.1f, 1.1f}) {
    machineWheel(t, x < 0 ? "WheelFL" : "WheelFR", {x, 0, 3.0f}, 0.55f, 0.45f, tyre);
    machineWheel(t, x < 0 ? "WheelML" : "WheelMR", {x, 0, 0.4f}, 0.55f, 0.45f, tyre);
    machineWheel(t, x < 0 ? "WheelRL" : "WheelRR", {x, 0, -3.1f}, 0.55f, 0.45f, tyre);
  }
  parkingSensors(t, kContainerTruckSensorHalfSpan, 1.0f);
  t->addComponent<eng::VehicleController>()->setTuning(machineRow(Machine::ContainerTruck).tuning);
  t->addComponent<eng::BlobShadow>();  // its shadow where no shadow map is drawn
  t->addComponent<eng::MachineSound>()->tone = machineRow(Machine::ContainerTruck).tone;
  // The clip's path starts from this object, so the player belongs on BeaconTop's parent.
  t->addComponent<eng::AnimationPlayer>()->clip = beacon();
  t->addComponent<TruckAnim>();
  return out;
}

}  // namespace prefab
