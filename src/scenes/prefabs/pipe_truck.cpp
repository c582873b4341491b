/*
 * Assembles the pipe truck and the yard's pipe stacks out of primitive shapes. The truck starts
 * from the machine kit's driven body with its rigid body and hull collider, gets its bodywork,
 * load, wheels and sensors in that body's local space, and takes its tuning and sound tone from
 * one row of the machine table. The stack is a plain object with a single box collider and no
 * rigid body of its own. In both, only boxes and wheel colliders take part in physics; the visible
 * parts are for looks.
 */
#include "src/scenes/prefabs/pipe_truck.h"

#include "engine/physics/collider.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_tuning.h"
#include "src/level/machine_table.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/site_patterns.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {
// Heights over the ground lose this amount when they become local heights on the body.
constexpr float kRide = 0.8f;  // the body's origin over the ground
}

PipeTruck pipeTruck(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  auto blue = glossy(Color::hex(0x2f6fb8), 0.6f), dark = glossy(Color::hex(0x2b2f36), 0.15f);
  auto steel = glossy(Color::hex(0x9aa1a9), 0.7f);
  PipeTruck out;
  // The hull box spans 0.3 to 1.7 in local height, so 1.1 to 2.5 over the ground, and 4 m to
  // either end.
  GameObject* t = out.body = machineBody(parent, name, pos + Vec3{0, kRide, 0}, yaw, {2.5f, 1.4f, 8.0f}, {0, 1.0f, 0});
  part(t, "Chassis", Primitive::Box, {0, 0.7f, -0.2f}, {1.9f, 0.45f, 7.8f}, dark);
  part(t, "Cab", Primitive::RoundedBox, {0, 1.9f, 2.85f}, {2.45f, 1.9f, 1.9f}, blue);
  part(t, "CabRoof", Primitive::RoundedBox, {0, 2.95f, 2.7f}, {2.2f, 0.3f, 1.5f}, blue);
  part(t, "Windscreen", Primitive::Box, {0, 2.25f, 3.81f}, {2.1f, 0.85f, 0.05f}, glass());
  for (float x : {-1.23f, 1.23f}) part(t, "SideWindow", Primitive::Box, {x, 2.3f, 2.95f}, {0.04f, 0.7f, 1.0f}, glass());
  part(t, "Grille", Primitive::Box, {0, 1.25f, 3.82f}, {1.6f, 0.5f, 0.04f}, dark);
  part(t, "Bumper", Primitive::Box, {0, 0.75f, 3.95f}, {2.5f, 0.3f, 0.2f},
       textured(patterns::HazardStripes, {2, 0.3f}));
  for (float x : {-0.9f, 0.9f}) {
    part(t, "HeadLamp", Primitive::Box, {x, 1.2f, 3.86f}, {0.34f, 0.2f, 0.04f}, lamp(Color::hex(0xfff4d0)));
    part(t, "TailLamp", Primitive::Box, {x, 1.05f, -4.1f}, {0.3f, 0.15f, 0.04f}, lamp(Color::hex(0xe2261c)));
  }
  // Mirrors, steps, the stack behind the cab, the fleet's white band and mud up the sides.
  for (float x : {-1.23f, 1.23f}) {
    float side = x > 0 ? 1.0f : -1.0f;
    // The mirror stands 0.4 outside the cab's side, at 1.63, and its 0.36 arm reaches back in to
    // about 1.27.
    mirror(t, side, {x + side * 0.4f, 2.2f, 3.55f}, dark);
    part(t, "Step", Primitive::Box, {x * 1.04f, 0.9f, 2.9f}, {0.3f, 0.06f, 0.5f}, dark);
    // The factor sets the band just proud of the cab's side, 1.225 out, so the two faces don't
    // coincide.
    part(t, "LiveryBand", Primitive::Box, {x * 1.005f, 1.55f, 2.85f}, {0.03f, 0.2f, 1.85f}, glossy(Color::hex(0xf4f1e6), 0.3f));
    mud(t, x * 0.8f, {{0.2f, 0.72f, -2.5f}, {0.16f, 0.7f, 0.4f}});
  }
  part(t, "Stack", Primitive::Cylinder, {-1.0f, 2.9f, 1.7f}, {0.15f, 1.4f, 0.15f}, steel);
  part(t, "Beacon", Primitive::Cylinder, {0, 3.2f, 2.7f}, {0.28f, 0.2f, 0.28f}, lamp(Color::hex(0xff8a00)));
  part(t, "Flatbed", Primitive::Box, {0, 1.05f, -kPipeLoadBehind}, {2.5f, 0.2f, 5.4f}, glossy(Color::hex(0x6b4a2f), 0.1f));
  part(t, "HeadBoard", Primitive::Box, {0, 1.8f, 1.4f}, {2.4f, 1.3f, 0.12f}, steel);
  for (float z : {-3.6f, -1.3f, 1.0f})
    for (float x : {-1.2f, 1.2f}) part(t, "Stake", Primitive::Box, {x, 1.6f, z}, {0.1f, 1.0f, 0.1f}, dark);

  // The load hangs from its own unscaled pivot, so pipes and straps can be handled as one; 2.1
  // over the ground becomes 1.3 on the body.
  out.pipes = pivot(t, "PipeLoad", {0, kPipeLoadHeight - kRide, -kPipeLoadBehind});
  auto orange = glossy(Color::hex(0xd9672a), 0.45f);
  // Three pipes below and two above: the lower row lies at x -0.62, 0 and 0.62, the upper at -0.31
  // and 0.31, in the gaps. The quarter turn lays each cylinder's long axis along the truck.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 3 - row; ++i)
      part(out.pipes, "Pipe", Primitive::Cylinder, {(float(i) - float(2 - row) / 2) * 0.62f, float(row) * 0.54f - 0.3f, 0},
           {0.6f, 6.0f, 0.6f}, orange, {90, 0, 0});
  for (float z : {-1.6f, 1.6f})
    part(out.pipes, "Strap", Primitive::Box, {0, 0.55f, z}, {0.7f, 0.05f, 0.1f}, glossy(Color::hex(0xe0b020), 0.2f));

  const Color tyre = Color::hex(0x1c1c1c);
  for (float x : {-1.1f, 1.1f}) {
    machineWheel(t, x < 0 ? "WheelFL" : "WheelFR", {x, 0, 2.6f}, 0.6f, 0.5f, tyre);
    machineWheel(t, x < 0 ? "WheelML" : "WheelMR", {x, 0, -1.9f}, 0.6f, 0.5f, tyre);
    machineWheel(t, x < 0 ? "WheelRL" : "WheelRR", {x, 0, -3.2f}, 0.6f, 0.5f, tyre);
  }
  // Each 0.5 m sensor box is centred 3.8 from the middle, so it reaches 4.05, just past the hull's
  // end at 4.
  parkingSensors(t, kPipeTruckSensorHalfSpan, 1.0f);
  t->addComponent<eng::VehicleController>()->setTuning(machineRow(Machine::PipeTruck).tuning);
  t->addComponent<eng::BlobShadow>();  // its shadow where no shadow map is drawn
  t->addComponent<eng::MachineSound>()->tone = machineRow(Machine::PipeTruck).tone;
  return out;
}

GameObject* pipeStack(GameObject* parent, Vec3 pos, float yaw, float length) {
  constexpr float r = 0.45f;
  GameObject* s = GameObject::create("PipeStack", parent);
  s->transform().setPosition(pos);
  s->transform().setLocalEulerAngles({0, yaw, 0});
  auto* c = s->addComponent<eng::BoxCollider>();
  // Eight radii is the width of the four bottom pipes, 3.6 m; the centre at half the height puts
  // the box's underside on the ground.
  c->setSize({r * 8, r * 5.5f, length});
  c->setCenter({0, r * 2.75f, 0});
  auto steel = glossy(Color::hex(0x8d949c), 0.6f), rust = glossy(Color::hex(0xb0562a), 0.3f);
  // Rows of 4, 3, 2 and 1, each centred: x is -1.35, -0.45, 0.45, 1.35 in the first and -0.9, 0,
  // 0.9 in the next. A rise of 1.73 radii, about the square root of three, makes each pipe touch
  // the two below it.
  for (int row = 0, count = 4; count > 0; --count, ++row)
    for (int i = 0; i < count; ++i)
      part(s, "Pipe", Primitive::Cylinder, {(float(i) - float(count - 1) / 2) * r * 2, r + float(row) * r * 1.73f, 0},
           {r * 2, length, r * 2}, row % 2 ? steel : rust, {90, 0, 0});
  // The sleepers lie 0.8 in from each end, so a 12 m stack has them at -5.2 and 5.2.
  for (float z : {-length / 2 + 0.8f, length / 2 - 0.8f})
    part(s, "Sleeper", Primitive::Box, {0, 0.06f, z}, {r * 9, 0.12f, 0.3f}, glossy(Color::hex(0x6b4a2f), 0.1f));
  return s;
}

}  // namespace prefab
