/*
 * Assembles the two drivable machines, a dump truck and a road roller. Each builder has
 * machineBody make the root object, dresses it with parts at hand-set places in the machine's own
 * frame (+z forward, metres), mounts the wheels, and ends with the sensors, the controller, the
 * shadow and the sound. Shape is decided here, while handling and engine tone come from the
 * machine's row in the machine table. The roller's drum is put together by hand: two wheel
 * colliders carry it, and one of them moves the visible roll through WheelVisual.
 */
#include "src/scenes/prefabs/vehicles.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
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

// Copies the collider's pose in world space, so where this object hangs in the hierarchy does not
// matter. Without a wheel it stays where it is.
void WheelVisual::LateUpdate() {
  // The cast is not checked at run time: whatever is stored in wheel has to be a WheelCollider.
  auto* w = static_cast<eng::WheelCollider*>(wheel);
  if (!w) return;
  Vec3 p;
  eng::Quat q;
  w->getWorldPose(p, q);
  transform().setPositionAndRotation(p, q);
}

namespace {

const Color kTyre = Color::hex(0x1c1c1c);

// The dump truck's cab: bevelled, glazed all round, lamps and mirrors, a beacon and the stack.
void truckCab(GameObject* t, const std::shared_ptr<eng::Material>& paint, const std::shared_ptr<eng::Material>& dark) {
  // The cab's front face lies at z = 2.55 + 0.9 = 3.45 and its sides at x = 1.2 either way; the
  // glass, grille, lamps and livery below are set a little beyond those planes so that they show.
  // Moving or resizing the cab means moving them too.
  part(t, "Cab", Primitive::RoundedBox, {0, 1.95f, 2.55f}, {2.4f, 1.9f, 1.8f}, paint);
  part(t, "CabRoof", Primitive::RoundedBox, {0, 2.95f, 2.5f}, {2.2f, 0.22f, 1.6f}, paint);
  part(t, "Windscreen", Primitive::Box, {0, 2.3f, 3.46f}, {2.05f, 0.85f, 0.05f}, glass(), {-6, 0, 0});
  for (float x : {-1.21f, 1.21f}) {
    part(t, "SideWindow", Primitive::Box, {x, 2.32f, 2.6f}, {0.04f, 0.72f, 1.2f}, glass());
    // The sign tells mirror which side it is on, and the same sign pushes it 0.4 m outwards, to x
    // = 1.61 on the right.
    mirror(t, x > 0 ? 1.0f : -1.0f, {x + (x > 0 ? 0.4f : -0.4f), 2.2f, 3.2f}, dark);
  }
  // The fleet's livery: a dark band along each door with a white board for the fleet number.
  for (float x : {-1.215f, 1.215f}) {
    part(t, "LiveryBand", Primitive::Box, {x, 1.6f, 2.55f}, {0.03f, 0.22f, 1.7f}, dark);
    // The factor lifts the board off the band: its outer face is at 1.236 against the band's 1.23,
    // enough to keep the two from flickering.
    part(t, "FleetNumber", Primitive::Box, {x * 1.005f, 1.6f, 2.7f}, {0.03f, 0.16f, 0.5f},
         glossy(Color::hex(0xf4f1e6), 0.2f));
  }
  part(t, "RearWindow", Primitive::Box, {0, 2.35f, 1.64f}, {1.6f, 0.5f, 0.04f}, glass());
  part(t, "Grille", Primitive::Box, {0, 1.45f, 3.46f}, {1.5f, 0.55f, 0.04f}, dark);
  for (float y : {1.3f, 1.45f, 1.6f}) part(t, "GrilleBar", Primitive::Box, {0, y, 3.485f}, {1.4f, 0.05f, 0.02f}, glossy(Color::hex(0x9ea4aa), 0.7f));
  for (float x : {-0.88f, 0.88f}) {
    part(t, "HeadLamp", Primitive::RoundedBox, {x, 1.4f, 3.47f}, {0.36f, 0.24f, 0.06f}, lamp(Color::hex(0xfff4d0)));
    part(t, "Indicator", Primitive::Box, {x * 1.22f, 1.4f, 3.46f}, {0.12f, 0.14f, 0.05f}, lamp(Color::hex(0xffa319)));
    // Scaled out to x = 1.144, the step reaches 1.294, about 9 cm beyond the side of the cab.
    part(t, "Step", Primitive::Box, {x * 1.3f, 0.95f, 2.6f}, {0.3f, 0.06f, 0.5f}, dark);
  }
  part(t, "Bumper", Primitive::Box, {0, 0.8f, 3.6f}, {2.5f, 0.32f, 0.22f},
       textured(patterns::HazardStripes, {2, 0.3f}));
  part(t, "Beacon", Primitive::Cylinder, {0, 3.12f, 2.3f}, {0.26f, 0.18f, 0.26f}, lamp(Color::hex(0xff8a00)));
  part(t, "Stack", Primitive::Cylinder, {1.0f, 3.0f, 1.5f}, {0.15f, 1.4f, 0.15f}, glossy(Color::hex(0x8a9299), 0.6f));
  // The stack ends at 3.0 + 0.7 = 3.7, and the cap starts at 3.69, so it sits on the pipe without
  // a gap.
  part(t, "StackCap", Primitive::Cylinder, {1.0f, 3.72f, 1.5f}, {0.19f, 0.06f, 0.19f}, dark);
}

// The tipper body behind the cab: floor, ribbed sides, a head board with a lip over the cab, the
// tail gate, rear lamps, and the load of earth ("BedLoad", which a loading level hides).
void truckBed(GameObject* t, const std::shared_ptr<eng::Material>& paint, const std::shared_ptr<eng::Material>& dark) {
  // The floor runs from z = -3.3 to 1.3; the sides share its length and centre, and the head board
  // and tail gate close its two ends.
  part(t, "BedFloor", Primitive::Box, {0, 1.15f, -1.0f}, {2.5f, 0.2f, 4.6f}, paint);
  for (float x : {-1.19f, 1.19f}) {
    part(t, "BedSide", Primitive::RoundedBox, {x, 1.8f, -1.0f}, {0.14f, 1.3f, 4.6f}, paint);
    // Centred on the top edge of the side, 1.8 + 0.65 = 2.45, and wider than it, so it caps the
    // edge.
    part(t, "BedRail", Primitive::RoundedBox, {x * 1.02f, 2.45f, -1.0f}, {0.2f, 0.12f, 4.7f}, paint);
    for (float z : {-2.6f, -1.5f, -0.4f, 0.7f})
      part(t, "BedRib", Primitive::Box, {x * 1.06f, 1.75f, z}, {0.06f, 1.2f, 0.14f}, paint);
  }
  part(t, "HeadBoard", Primitive::RoundedBox, {0, 1.95f, 1.25f}, {2.5f, 1.7f, 0.16f}, paint);
  part(t, "CabGuard", Primitive::Box, {0, 2.8f, 1.6f}, {2.4f, 0.1f, 0.8f}, paint);
  part(t, "TailGate", Primitive::RoundedBox, {0, 1.75f, -3.27f}, {2.5f, 1.25f, 0.14f}, paint);
  // A cylinder stands along y, so the quarter turn about z lays it across the truck, near the top
  // edge of the gate.
  part(t, "Hinge", Primitive::Cylinder, {0, 2.35f, -3.3f}, {0.12f, 2.3f, 0.12f}, dark, {0, 0, 90});
  for (float x : {-1.0f, 1.0f}) {
    part(t, "TailLamp", Primitive::Box, {x, 0.95f, -3.42f}, {0.36f, 0.16f, 0.05f}, lamp(Color::hex(0xe2261c)));
    part(t, "Reverse", Primitive::Box, {x * 0.7f, 0.95f, -3.42f}, {0.14f, 0.14f, 0.05f}, lamp(Color::hex(0xf4f1e6)));
  }
  earthHeap(t, "BedLoad", {0, 2.2f, -1.0f}, {2.25f, 0.85f, 4.2f},
            textured(eng::TextureKind::Dirt, {2, 3}, Color::hex(0x9a7a55)));
}

}  // namespace

GameObject* dumpTruck(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  // Each material is made once per truck and shared by all the parts it is passed to, so changing
  // it later recolours them together.
  auto yellow = glossy(Color::hex(0xf2b01e), 0.55f), orange = glossy(Color::hex(0xd9901a), 0.4f);
  auto dark = glossy(Color::hex(0x2b2f36), 0.15f);
  // pos is on the ground. With the wheels settling about 0.2 m below the origin, their 0.6 m
  // radius makes up the 0.8 m of lift.
  GameObject* t = machineBody(parent, name, pos + Vec3{0, 0.8f, 0}, yaw, {2.5f, 1.3f, 7.2f}, {0, 1.0f, 0});
  part(t, "Chassis", Primitive::Box, {0, 0.75f, 0}, {2.0f, 0.5f, 7.0f}, dark);
  truckCab(t, yellow, dark);
  truckBed(t, orange, dark);
  // What hangs under the frame between the wheels, which sit about 0.2 m below the body's origin.
  for (float z : {2.4f, -2.2f}) part(t, "Axle", Primitive::Cylinder, {0, -0.18f, z}, {0.2f, 1.8f, 0.2f}, dark, {0, 0, 90});
  part(t, "Differential", Primitive::Sphere, {0, -0.18f, -2.2f}, {0.5f, 0.45f, 0.45f}, dark);
  // Laid along z by the quarter turn about x, it spans -2.1 to 2.3 and so ends at the two axles,
  // at -2.2 and 2.4. A change of wheelbase has to reach the shaft, axles, fenders and wheels
  // alike.
  part(t, "DriveShaft", Primitive::Cylinder, {0, 0.1f, 0.1f}, {0.14f, 4.4f, 0.14f}, dark, {90, 0, 0});
  part(t, "FuelTank", Primitive::Cylinder, {-0.95f, 0.3f, 0.3f}, {0.55f, 1.3f, 0.55f}, glossy(Color::hex(0xb8bec4), 0.8f), {90, 0, 0});
  part(t, "ToolBox", Primitive::RoundedBox, {0.95f, 0.3f, 0.3f}, {0.45f, 0.5f, 1.1f}, dark);
  for (float x : {-1.1f, 1.1f}) {
    for (float z : {2.4f, -2.2f})
      part(t, "Fender", Primitive::RoundedBox, {x * 1.02f, 0.52f, z}, {0.62f, 0.12f, 1.45f}, dark);
    // Hangs just behind the rear tyres, whose back edge is at -2.2 - 0.6 = -2.8.
    part(t, "MudFlap", Primitive::Box, {x, 0.05f, -2.95f}, {0.55f, 0.55f, 0.03f}, dark);
    mud(t, x * 1.27f, {{0.22f, 1.12f, -1.7f}, {0.16f, 1.08f, 0.1f}, {0.18f, 1.14f, -2.8f}});
  }
  for (float x : {-1.1f, 1.1f}) {
    // The sign of x picks left or right in the name, and the two calls stand for the front and
    // rear axles.
    machineWheel(t, x < 0 ? "WheelFL" : "WheelFR", {x, 0, 2.4f}, 0.6f, 0.5f, kTyre);
    machineWheel(t, x < 0 ? "WheelRL" : "WheelRR", {x, 0, -2.2f}, 0.6f, 0.5f, kTyre);
  }
  parkingSensors(t, kDumpTruckSensorHalfSpan, 1.0f);
  // Driving behaviour is changed in the table's row and not here; the sound's tone comes from the
  // same row.
  t->addComponent<eng::VehicleController>()->setTuning(machineRow(Machine::DumpTruck).tuning);
  t->addComponent<eng::BlobShadow>();  // its shadow where no shadow map is drawn
  t->addComponent<eng::MachineSound>()->tone = machineRow(Machine::DumpTruck).tone;
  return t;
}

namespace {

// The roller's drum on its wheel collider: a steel roll spanning both drum colliders, rimmed at
// the ends, with two dark bars along it that show it turning.
void rollerDrum(GameObject* r, const std::shared_ptr<eng::Material>& frame) {
  // Two colliders side by side hold up the one wide roll. Only the left one is shown turning; the
  // right one has no visual of its own.
  GameObject* w = pivot(r, "DrumL", {-0.6f, 0, 1.6f});
  auto* wc = w->addComponent<eng::WheelCollider>();
  wc->radius = 0.75f;
  GameObject* drumR = pivot(r, "DrumR", {0.6f, 0, 1.6f});
  drumR->addComponent<eng::WheelCollider>()->radius = 0.75f;
  // A separate object takes the pose, since WheelVisual overwrites its position and rotation; the
  // drum's own offset and quarter turn sit on the child and survive.
  GameObject* pose = GameObject::create("DrumLMesh", r);
  pose->addComponent<WheelVisual>()->wheel = wc;
  auto steel = glossy(Color::hex(0x9aa1a9), 0.8f), dark = glossy(Color::hex(0x3a3f46), 0.3f);
  // The pose follows the left collider at x = -0.6, and the 0.6 offset brings the roll back to the
  // middle. As the offset lies along the axle, spinning does not swing the drum about.
  GameObject* drum = part(pose, "Drum", Primitive::Cylinder, {0.6f, 0, 0}, {1.5f, 2.2f, 1.5f}, steel, {0, 0, 90});
  // Children of the drum are measured in its unit space, scaled by 1.5 across and 2.2 along: the
  // rim is 1.03 * 1.5 = 1.545 m wide, about 2 cm proud of the roll.
  for (float y : {-0.49f, 0.49f}) part(drum, "DrumRim", Primitive::Cylinder, {0, y, 0}, {1.03f, 0.04f, 1.03f}, dark);
  part(drum, "DrumHub", Primitive::Cylinder, {0, 0, 0}, {0.3f, 1.06f, 0.3f}, dark);
  for (float a : {0.0f, 180.0f}) {
    float rad = a * eng::kDeg2Rad;
    // Sine and cosine put the bars on the surface at radius 0.5, and the same angle turns their
    // thin side outwards. Since the drum scales x and z alike, bars at other angles would not be
    // skewed.
    part(drum, "DrumBar", Primitive::Box, {0.5f * std::sin(rad), 0, 0.5f * std::cos(rad)}, {0.06f, 0.96f, 0.02f}, dark,
         {0, a, 0});
  }
  // The yoke that carries the drum: a plate each side, a beam over it and a scraper in front.
  for (float x : {-1.22f, 1.22f})
    part(r, "DrumPlate", Primitive::RoundedBox, {x, 0.25f, 1.6f}, {0.12f, 1.2f, 1.2f}, frame);
  // Fixed to the machine and not to the pose, so the yoke, plates and scraper stay still while the
  // drum rolls between them.
  part(r, "DrumYoke", Primitive::RoundedBox, {0, 1.0f, 1.6f}, {2.56f, 0.34f, 0.9f}, frame);
  part(r, "Scraper", Primitive::Box, {0, 0.15f, 2.42f}, {2.1f, 0.08f, 0.12f}, dark, {30, 0, 0});
}

// The two smooth rear tyres on big orange wheels, under arched fenders: seen from behind, a
// wheeled roller and not a crawler.
void rollerTyres(GameObject* r, const std::shared_ptr<eng::Material>& paint,
                 const std::shared_ptr<eng::Material>& dark) {
  for (float x : {-0.9f, 0.9f}) {
    const char* name = x < 0 ? "TyreL" : "TyreR";
    machineWheel(r, name, {x, 0, -1.4f}, 0.7f, 0.55f, kTyre, /*treaded=*/false);
    // The tyre is found by the names machineWheel gives its objects. If they change, the search
    // yields null and the disc, nuts and groove are left off without an error.
    if (eng::Transform* tyre = r->transform().find(std::string(name) + "Mesh/Tyre")) {
      // In the tyre's unit space: a wheel disc in the body's paint with a dark ring of nuts.
      part(&tyre->gameObject(), "WheelDisc", Primitive::Cylinder, {0, 0.04f, 0}, {0.72f, 1.02f, 0.72f}, paint);
      // Shifted along the axle further than the disc, the nuts end at 0.58 against its 0.55, both
      // beyond the tyre's face at 0.5, so each layer shows in front of the last.
      part(&tyre->gameObject(), "WheelNuts", Primitive::Cylinder, {0, 0.06f, 0}, {0.34f, 1.04f, 0.34f}, dark);
      // A groove round the middle of the smooth tread.
      part(&tyre->gameObject(), "TreadGroove", Primitive::Cylinder, {}, {1.01f, 0.08f, 1.01f}, dark);
    }
    part(r, "Fender", Primitive::RoundedBox, {x * 1.02f, 1.48f, -1.4f}, {0.66f, 0.1f, 1.5f}, paint);
    part(r, "FenderLip", Primitive::Box, {x * 1.02f, 1.2f, -2.1f}, {0.64f, 0.5f, 0.06f}, paint, {-25, 0, 0});
  }
}

}  // namespace

GameObject* roadRoller(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  auto orange = glossy(Color::hex(0xf28c1e), 0.55f), dark = glossy(Color::hex(0x2b2f36), 0.15f);
  GameObject* r = machineBody(parent, name, pos + Vec3{0, 0.85f, 0}, yaw, {2.0f, 1.2f, 4.4f}, {0, 0.9f, 0});
  part(r, "Frame", Primitive::RoundedBox, {0, 0.85f, -0.7f}, {1.8f, 0.7f, 2.6f}, orange);
  part(r, "Hood", Primitive::RoundedBox, {0, 1.35f, -1.45f}, {1.7f, 0.6f, 1.2f}, orange);
  for (float z : {-1.2f, -1.45f, -1.7f}) part(r, "Vent", Primitive::Box, {0, 1.66f, z}, {1.2f, 0.03f, 0.1f}, dark);
  // Bridges the gap between the frame, which ends at z = 0.6, and the drum's yoke, which starts at
  // 1.15. It is a plain part, with no hinge made here.
  part(r, "Joint", Primitive::Box, {0, 0.8f, 0.85f}, {0.8f, 0.45f, 0.6f}, dark);
  part(r, "Deck", Primitive::Box, {0, 1.22f, -0.3f}, {1.8f, 0.08f, 1.1f}, dark);
  part(r, "Seat", Primitive::RoundedBox, {0, 1.6f, -0.55f}, {0.7f, 0.5f, 0.6f}, dark);
  part(r, "SeatBack", Primitive::RoundedBox, {0, 1.95f, -0.82f}, {0.7f, 0.6f, 0.12f}, dark);
  part(r, "Column", Primitive::Cylinder, {0, 1.55f, 0.1f}, {0.1f, 0.7f, 0.1f}, dark, {-25, 0, 0});
  // Shares the column's tilt of -25 degrees, which keeps the wheel square to it; change both
  // together.
  part(r, "SteeringWheel", Primitive::Cylinder, {0, 1.9f, 0.0f}, {0.5f, 0.05f, 0.5f}, dark, {-25, 0, 0});
  // The rollover frame and its roof, with work lamps at the front corners.
  for (float x : {-0.82f, 0.82f})
    for (float z : {-1.0f, 0.25f}) part(r, "Post", Primitive::Box, {x, 2.1f, z}, {0.09f, 1.7f, 0.09f}, dark);
  // The posts reach 2.1 + 0.85 = 2.95 and the roof's underside is at 2.92, so they end inside it.
  part(r, "Canopy", Primitive::RoundedBox, {0, 2.98f, -0.38f}, {1.9f, 0.12f, 1.6f}, orange);
  for (float x : {-0.7f, 0.7f}) {
    part(r, "WorkLamp", Primitive::RoundedBox, {x, 2.86f, 0.42f}, {0.24f, 0.16f, 0.08f}, lamp(Color::hex(0xfff4d0)));
    part(r, "TailLamp", Primitive::Box, {x, 0.95f, -2.03f}, {0.26f, 0.14f, 0.04f}, lamp(Color::hex(0xe2261c)));
    mirror(r, x > 0 ? 1.0f : -1.0f, {x * 1.3f, 2.4f, 0.2f}, dark);
  }
  part(r, "Beacon", Primitive::Cylinder, {0, 3.12f, -0.38f}, {0.24f, 0.16f, 0.24f}, lamp(Color::hex(0xff8a00)));
  part(r, "Stack", Primitive::Cylinder, {0.6f, 1.95f, -1.75f}, {0.12f, 0.9f, 0.12f}, glossy(Color::hex(0x8a9299), 0.6f));
  mud(r, 0.93f, {{0.24f, 0.65f, -0.6f}});
  mud(r, -0.93f, {{0.24f, 0.65f, -0.6f}});
  rollerDrum(r, orange);
  rollerTyres(r, orange, dark);
  parkingSensors(r, kRollerSensorHalfSpan, 0.9f);
  r->addComponent<eng::VehicleController>()->setTuning(machineRow(Machine::Roller).tuning);
  r->addComponent<eng::BlobShadow>();  // its shadow where no shadow map is drawn
  r->addComponent<eng::MachineSound>()->tone = machineRow(Machine::Roller).tone;
  return r;
}

}  // namespace prefab
