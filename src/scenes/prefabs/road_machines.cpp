/*
 * Assembles the paver and the mixer truck from primitive parts hung on one body object, then adds
 * what makes them drivable. Each builder makes the body first, since all parts, wheels and sensors
 * are placed in its frame, and finishes with the controller, shadow and sound. Tuning and engine
 * tone come from the machine's row in the machine table. The pieces that move or appear during
 * play are returned in a struct, so callers need not search for them by name.
 */
#include "src/scenes/prefabs/road_machines.h"

#include "engine/anim/animation.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_tuning.h"
#include "src/level/machine_table.h"
#include "src/scenes/prefabs/machine_kit.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {

const Color kDark = Color::hex(0x2b2f36), kSteel = Color::hex(0x8d949c), kTyre = Color::hex(0x1c1c1c);

// A steady turn about the object's own z axis, one revolution every `seconds`.
void spinForever(GameObject* o, float seconds) {
  // The keys stand at 0, 120, 240 and 360 degrees; for 4 seconds they fall at 0, 1.33, 2.67 and 4.
  // The steps stay below half a turn so the direction is never ambiguous, while 0 and 360 alone
  // would be the same orientation. Ending on 360 lets the loop restart without a jump.
  auto* player = o->addComponent<eng::AnimationPlayer>();
  player->clip.loop = true;
  eng::TransformCurve turn{"", eng::TransformCurve::Rotation, {}};
  for (int i = 0; i <= 3; ++i) turn.keys.push_back({seconds * float(i) / 3, {0, 0, 120.0f * float(i)}});
  player->clip.curves.push_back(turn);
}

// A beacon on a roof and a pair of work lamps.
void lamps(GameObject* body, Vec3 beacon, Vec3 workLamps, float spread) {
  // Both positions are in the body's frame; `workLamps` is the midpoint of the pair, and each lamp
  // sits `spread` to one side of it.
  part(body, "Beacon", Primitive::Cylinder, beacon, {0.22f, 0.18f, 0.22f}, lamp(Color::hex(0xff8a00)));
  for (float side : {-1.0f, 1.0f})
    part(body, "WorkLamp", Primitive::RoundedBox, workLamps + Vec3{side * spread, 0, 0}, {0.26f, 0.18f, 0.12f},
         lamp(Color::hex(0xfff2cc)));
}

// The paver's tipping body: hinged at its rear bottom edge, a load of hot mix inside.
GameObject* tipper(GameObject* body, Color paint) {
  // Everything that tips is a child of this pivot and extends forward from it: the floor is
  // centred at z 1.2 and 2.4 long, so its rear edge lies at z 0, on the hinge line. Turning the
  // pivot about x therefore swings the whole body about that edge. Shifting the parts without the
  // pivot would move the hinge off the edge.
  GameObject* hinge = pivot(body, "TruckBody", {0, 0.55f, 0.45f});
  auto side = glossy(paint, 0.4f);
  part(hinge, "TipperFloor", Primitive::Box, {0, 0.05f, 1.2f}, {2.3f, 0.1f, 2.4f}, side);
  for (float x : {-1.12f, 1.12f})
    part(hinge, "TipperSide", Primitive::RoundedBox, {x, 0.45f, 1.2f}, {0.12f, 0.8f, 2.4f}, side);
  part(hinge, "TipperFront", Primitive::RoundedBox, {0, 0.5f, 2.38f}, {2.36f, 0.9f, 0.12f}, side);
  part(hinge, "TipperLoad", Primitive::RoundedBox, {0, 0.5f, 1.3f}, {2.1f, 0.5f, 2.1f}, glossy(Color::hex(0x1d1b1a), 0.3f));
  part(hinge, "Ram", Primitive::Cylinder, {0, 0.2f, 0.6f}, {0.16f, 0.6f, 0.16f}, glossy(kSteel, 0.8f), {40, 0, 0});
  return hinge;
}

// The screed at the rear that spreads the mix, and the steaming mix at its auger, hidden.
GameObject* screed(GameObject* body, Color paint) {
  part(body, "Screed", Primitive::RoundedBox, {0, -0.38f, -3.1f}, {3.2f, 0.45f, 0.6f}, eng::makeMaterial(kDark));
  part(body, "ScreedTop", Primitive::RoundedBox, {0, -0.1f, -3.1f}, {3.3f, 0.1f, 0.72f}, glossy(paint, 0.4f));
  for (float x : {-1.65f, 1.65f})
    part(body, "EndPlate", Primitive::Box, {x, -0.38f, -3.05f}, {0.06f, 0.55f, 0.85f}, glossy(paint, 0.4f));
  // The auger that spreads the mix across in front of the screed: a shaft with spiral flights.
  part(body, "AugerShaft", Primitive::Cylinder, {0, -0.5f, -2.72f}, {0.1f, 3.0f, 0.1f}, eng::makeMaterial(kSteel),
       {0, 0, 90});
  // The shaft lies along x, so turning a flight about x winds it round the shaft. Ten flights 0.3
  // apart run from -1.35 to 1.35, each 36 degrees further on, which makes one turn of the spiral.
  for (int i = 0; i < 10; ++i)
    part(body, "AugerFlight", Primitive::Box, {-1.35f + float(i) * 0.3f, -0.5f, -2.72f}, {0.04f, 0.34f, 0.12f},
         eng::makeMaterial(kSteel), {float(i) * 36, 0, 0});
  GameObject* mix = part(body, "HotMix", Primitive::RoundedBox, {0, -0.55f, -2.62f}, {2.9f, 0.3f, 0.4f},
                         glossy(Color::hex(0x141312), 0.5f));
  // The steam hangs under the mix, so activating the returned object brings up both together.
  GameObject* steam = pivot(mix, "Steam", {0, 0.6f, 0});
  auto* fx = steam->addComponent<eng::ParticleEffect>(eng::ParticlePreset::Smoke);
  fx->settings.startColor = Color::hex(0xd8d8d8, 0.45f);
  fx->settings.endColor = Color::hex(0xf4f4f4, 0);
  fx->settings.rate = 10;
  mix->setActive(false);
  return mix;
}

// The operator's platform under its canopy, and the engine before it.
void platform(GameObject* body, Color paint) {
  auto dark = eng::makeMaterial(kDark);
  part(body, "Deck", Primitive::Box, {0, 0.62f, -1.5f}, {2.5f, 0.1f, 1.9f}, dark);
  part(body, "Seat", Primitive::RoundedBox, {0.55f, 0.98f, -1.7f}, {0.6f, 0.6f, 0.6f}, eng::makeMaterial(Color::hex(0x3b3f46)));
  part(body, "Console", Primitive::RoundedBox, {0.55f, 1.05f, -0.95f}, {0.9f, 0.7f, 0.35f}, dark);
  part(body, "SteeringWheel", Primitive::Cylinder, {0.55f, 1.45f, -1.12f}, {0.42f, 0.05f, 0.42f}, dark, {-35, 0, 0});
  // The posts run from 0.65 to 2.55, ending just inside the deck (top 0.67) and the canopy
  // (underside 2.53), so no gap shows. Change their height together with either of those.
  for (float x : {-1.15f, 1.15f})
    for (float z : {-0.65f, -2.35f}) part(body, "Post", Primitive::Box, {x, 1.6f, z}, {0.08f, 1.9f, 0.08f}, dark);
  part(body, "Canopy", Primitive::RoundedBox, {0, 2.6f, -1.5f}, {2.6f, 0.14f, 2.1f}, glossy(paint, 0.5f));
  part(body, "EngineHood", Primitive::RoundedBox, {0, 0.72f, -0.15f}, {2.4f, 0.8f, 0.9f}, glossy(paint, 0.5f));
  part(body, "Grille", Primitive::Box, {1.21f, 0.72f, -0.15f}, {0.02f, 0.5f, 0.7f}, dark);
  part(body, "Exhaust", Primitive::Cylinder, {-0.8f, 1.55f, -0.2f}, {0.16f, 0.9f, 0.16f}, dark);
  // The beacon stands on the canopy, whose top is 2.6 + 0.07 = 2.67, and the work lamps straddle
  // its front edge at z -0.45.
  lamps(body, {0, 2.76f, -1.5f}, {0, 2.58f, -0.42f}, 0.9f);
}

}  // namespace

Paver asphaltPaver(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  const Color yellow = Color::hex(0xf2b01e);
  Paver p;
  // The body's origin is raised 0.72 above `pos`, so in the part positions below the ground is at
  // y -0.72, not 0.
  p.body = machineBody(parent, name, pos + Vec3{0, 0.72f, 0}, yaw, {2.6f, 1.4f, 6.6f}, {0, 0.3f, -0.2f});
  GameObject* b = p.body;
  part(b, "Frame", Primitive::Box, {0, -0.28f, -0.2f}, {2.2f, 0.35f, 5.6f}, eng::makeMaterial(kDark));
  part(b, "Chassis", Primitive::RoundedBox, {0, 0.1f, -0.3f}, {2.5f, 0.55f, 5.0f}, glossy(yellow, 0.5f));
  part(b, "PushRoller", Primitive::Cylinder, {0, -0.35f, 3.05f}, {0.4f, 2.4f, 0.4f}, glossy(kSteel, 0.7f), {0, 0, 90});
  part(b, "Bumper", Primitive::Box, {0, 0.05f, 2.95f}, {2.6f, 0.25f, 0.2f}, eng::makeMaterial(kDark));
  // The hopper's folding wings either side of the tipper, and a step and grab rail up to the deck.
  for (float x : {-1.3f, 1.3f}) {
    // The lean changes sign with the side, so the two wings mirror each other.
    part(b, "HopperWing", Primitive::Box, {x, 0.75f, 1.6f}, {0.08f, 0.7f, 2.2f}, glossy(yellow, 0.5f),
         {0, 0, x < 0 ? 18.0f : -18.0f});
    part(b, "Step", Primitive::Box, {x, 0.05f, -0.9f}, {0.35f, 0.05f, 0.45f}, eng::makeMaterial(kDark));
    part(b, "GrabRail", Primitive::Box, {x, 1.2f, -0.9f}, {0.05f, 0.9f, 0.05f}, glossy(kSteel, 0.8f));
  }
  p.tipper = tipper(b, yellow);
  platform(b, yellow);
  p.hotMix = screed(b, yellow);
  for (float x : {-1.05f, 1.05f}) {
    machineWheel(b, x < 0 ? "WheelRL" : "WheelRR", {x, 0, -1.55f}, 0.65f, 0.55f, kTyre);
    // The front wheels are 0.2 smaller and sit 0.2 lower, so both pairs reach down to the same
    // level: 0 - 0.65 and -0.2 - 0.45 are both -0.65. Change a wheel's size and its y together.
    machineWheel(b, x < 0 ? "WheelFL" : "WheelFR", {x * 0.9f, -0.2f, 2.0f}, 0.45f, 0.4f, kTyre);
  }
  // The half span of 3 puts the sensors 6 metres apart, and the same constant is what bay lengths
  // are measured against, so moving the sensors means changing it in the header.
  parkingSensors(b, kPaverSensorHalfSpan, 0.3f);
  b->addComponent<eng::VehicleController>()->setTuning(machineRow(Machine::AsphaltPaver).tuning);
  b->addComponent<eng::BlobShadow>();  // its shadow where no shadow map is drawn
  b->addComponent<eng::MachineSound>()->tone = machineRow(Machine::AsphaltPaver).tone;
  return p;
}

namespace {

// The cab at the front: glass on three sides, lamps, grille and bumper.
void mixerCab(GameObject* body, Color paint, Color stripe) {
  // The cab's centre along the truck. The cab's own parts are offset from it, but the steps, front
  // wheels, exhaust stack and roof beacon in concreteMixer use fixed positions and must be moved
  // by hand.
  const float z = 2.75f;
  part(body, "Cab", Primitive::RoundedBox, {0, 1.25f, z}, {2.4f, 1.8f, 1.9f}, glossy(paint));
  part(body, "Windscreen", Primitive::RoundedBox, {0, 1.62f, z + 0.93f}, {2.1f, 0.8f, 0.08f}, glass());
  // One box passes right through the cab: at 2.43 wide against 2.4 it stands out 0.015 on each
  // side, enough to show as a window on both. The stripe below works the same way.
  part(body, "SideWindows", Primitive::Box, {0, 1.62f, z + 0.25f}, {2.43f, 0.65f, 1.0f}, glass());
  part(body, "CabStripe", Primitive::Box, {0, 0.62f, z}, {2.43f, 0.16f, 1.92f}, glossy(stripe));
  part(body, "Grille", Primitive::Box, {0, 0.8f, z + 0.96f}, {1.5f, 0.45f, 0.04f}, eng::makeMaterial(kDark));
  for (float x : {-0.85f, 0.85f})
    part(body, "Headlight", Primitive::RoundedBox, {x, 0.62f, z + 0.96f}, {0.4f, 0.2f, 0.06f}, lamp(Color::hex(0xfff4d6)));
  for (float x : {-0.6f, 0.0f, 0.6f})
    part(body, "MarkerLamp", Primitive::RoundedBox, {x, 2.18f, z + 0.88f}, {0.2f, 0.1f, 0.08f}, lamp(Color::hex(0xffa21c)));
  part(body, "Bumper", Primitive::RoundedBox, {0, 0.32f, z + 1.02f}, {2.5f, 0.3f, 0.22f}, eng::makeMaterial(kDark));
  for (float x : {-1.28f, 1.28f})
    part(body, "Mirror", Primitive::RoundedBox, {x, 1.7f, z + 0.75f}, {0.08f, 0.45f, 0.22f}, eng::makeMaterial(kDark));
}

// The drum on its stands, tilted up towards the rear, turning about its own axis: white stripes
// on the orange shell show it go round.
GameObject* mixerDrum(GameObject* body) {
  auto dark = eng::makeMaterial(kDark);
  part(body, "DrumStand", Primitive::Box, {0, 1.05f, 1.45f}, {1.1f, 1.3f, 0.3f}, dark);
  for (float x : {-0.85f, 0.85f}) part(body, "RearStand", Primitive::Box, {x, 1.3f, -3.1f}, {0.18f, 1.8f, 0.2f}, dark);
  // Tilt and spin need separate objects. The animation drives the drum's own rotation, so a tilt
  // set on the drum itself would be overwritten; here the parent holds the 8 degrees and the drum
  // turns about the tilted axis.
  GameObject* axis = pivot(body, "DrumAxis", {0, 1.85f, -0.9f}, {8, 0, 0});
  GameObject* drum = pivot(axis, "Drum", {});
  const Color orange = Color::hex(0xf07a1a);
  // Cylinders stand along their own y, so the 90 degree turn lays them along the drum's z. The
  // shell then covers -2.1 to 2.1, and the cones begin exactly at those ends.
  part(drum, "Shell", Primitive::Cylinder, {}, {2.2f, 4.2f, 2.2f}, glossy(orange, 0.5f), {90, 0, 0});
  part(drum, "FrontCone", Primitive::Cylinder, {0, 0, 2.35f}, {1.6f, 0.5f, 1.6f}, glossy(orange, 0.5f), {90, 0, 0});
  part(drum, "RearCone", Primitive::Cylinder, {0, 0, -2.4f}, {1.4f, 0.6f, 1.4f}, glossy(orange, 0.5f), {90, 0, 0});
  part(drum, "Mouth", Primitive::Cylinder, {0, 0, -2.72f}, {0.9f, 0.06f, 0.9f}, dark, {90, 0, 0});
  // Two spiral fins wound round the shell, white on the orange, that show it go round.
  auto fin = glossy(Color::hex(0xf4f1ea), 0.5f);
  // The second spiral starts 180 degrees round from the first. Each one winds 400 degrees while z
  // goes from -1.9 to 1.9, which keeps it within the shell's length.
  for (int spiral = 0; spiral < 2; ++spiral)
    for (int i = 0; i < 14; ++i) {
      // Segments along the helix, each as long as the gap to the next, turned to its slope.
      float t = float(i) / 13.0f, a = float(spiral) * 180 + t * 400;
      GameObject* arm = pivot(drum, "FinArm", {0, 0, -1.9f + t * 3.8f}, {0, 0, a});
      // Sizes follow from the step between segments: 400 / 13 = 30.8 degrees at radius 1.11 is
      // about 0.60 round the shell, against 3.8 / 13 = 0.29 along it. That gives a slope of 26
      // degrees and a gap of 0.66, which the 0.74 length overlaps slightly. Changing the turn,
      // length or count means working these out again.
      part(arm, "Fin", Primitive::Box, {0, 1.11f, 0}, {0.74f, 0.04f, 0.22f}, fin, {0, 26, 0});
    }
  spinForever(drum, 4);
  return drum;
}

// The chute at the rear with the concrete running down it, hidden until a pour.
GameObject* chute(GameObject* body) {
  auto steel = glossy(kSteel, 0.7f);
  part(body, "Hopper", Primitive::Box, {0, 2.75f, -3.6f}, {0.9f, 0.55f, 0.55f}, steel);
  part(body, "Chute", Primitive::Box, {0, 1.45f, -4.05f}, {0.5f, 0.08f, 1.5f}, steel, {35, 0, 0});
  GameObject* pour = part(body, "Pour", Primitive::Cylinder, {0, 0.5f, -4.65f}, {0.3f, 1.4f, 0.3f},
                          glossy(Color::hex(0x9c9a94), 0.4f));
  // As a child of the pour, the splash appears and disappears with it.
  GameObject* splash = pivot(pour, "Splash", {0, -0.5f, 0});
  auto* fx = splash->addComponent<eng::ParticleEffect>(eng::ParticlePreset::Dust);
  fx->settings.startColor = Color::hex(0x8f8d88, 0.8f);
  fx->settings.endColor = Color::hex(0xa9a7a2, 0);
  fx->settings.speed = 0.6f;
  fx->settings.startSize = 0.2f;
  fx->settings.endSize = 0.7f;
  // Hidden only once it is complete; the caller gets this object to switch on for a pour.
  pour->setActive(false);
  return pour;
}

}  // namespace

MixerTruck concreteMixer(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  MixerTruck m;
  // The origin is 0.7 above `pos`, so part heights below are measured from there and not from the
  // ground.
  m.body = machineBody(parent, name, pos + Vec3{0, 0.7f, 0}, yaw, {2.5f, 2.8f, 8.0f}, {0, 1.25f, -0.3f});
  GameObject* b = m.body;
  auto dark = eng::makeMaterial(kDark);
  part(b, "Chassis", Primitive::Box, {0, 0.15f, -0.3f}, {2.1f, 0.45f, 7.6f}, dark);
  mixerCab(b, Color::hex(0xf3f3ef), Color::hex(0xc8352b));
  m.drum = mixerDrum(b);
  m.pour = chute(b);
  part(b, "Stack", Primitive::Cylinder, {-1.0f, 2.0f, 1.75f}, {0.14f, 1.3f, 0.14f}, glossy(kSteel, 0.6f));
  for (float x : {-1.2f, 1.2f}) {
    part(b, "Step", Primitive::Box, {x * 1.02f, 0.25f, 2.9f}, {0.3f, 0.06f, 0.5f}, dark);
    part(b, "Mud", Primitive::Sphere, {x * 1.04f, 0.4f, -2.3f}, {0.03f, 0.25f, 1.1f}, glossy(Color::hex(0x6b5236), 0.05f));
  }
  part(b, "WaterTank", Primitive::Cylinder, {1.0f, 0.95f, 0.9f}, {0.6f, 1.3f, 0.6f}, glossy(Color::hex(0xc8352b)), {90, 0, 0});
  // One guard covers both rear axles: it reaches from z -3.55 to -0.95, over wheels centred at
  // -2.9 and -1.6.
  for (float x : {-1.12f, 1.12f}) part(b, "Mudguard", Primitive::RoundedBox, {x, 0.72f, -2.25f}, {0.5f, 0.12f, 2.6f}, dark);
  for (float x : {-1.05f, 1.05f}) {
    const char* side = x < 0 ? "L" : "R";
    // The std::string is needed because two C strings cannot be joined with +. The names come out
    // as WheelFL, WheelFR and so on, with L on the negative x side.
    machineWheel(b, std::string("WheelF") + side, {x, 0, 2.6f}, 0.55f, 0.45f, kTyre);
    machineWheel(b, std::string("WheelM") + side, {x, 0, -1.6f}, 0.55f, 0.45f, kTyre);
    machineWheel(b, std::string("WheelR") + side, {x, 0, -2.9f}, 0.55f, 0.45f, kTyre);
  }
  // The beacon goes just above the cab roof (1.25 + 0.9 = 2.15). The work lamps are at the truck's
  // rear, by the drum stands, unlike the paver's at the front of its canopy.
  lamps(b, {0, 2.26f, 2.4f}, {0, 2.0f, -3.3f}, 0.7f);
  // The sensors are 7.6 metres apart here, so a bay long enough for the paver may be too short for
  // this truck.
  parkingSensors(b, kMixerSensorHalfSpan, 0.6f);
  b->addComponent<eng::VehicleController>()->setTuning(machineRow(Machine::ConcreteTruck).tuning);
  b->addComponent<eng::BlobShadow>();  // its shadow where no shadow map is drawn
  b->addComponent<eng::MachineSound>()->tone = machineRow(Machine::ConcreteTruck).tone;
  return m;
}

}  // namespace prefab
