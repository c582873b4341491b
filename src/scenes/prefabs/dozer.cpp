#include "src/scenes/prefabs/dozer.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_tuning.h"
#include "src/level/machine_table.h"
#include "src/machines/dozer_pickup.h"
#include "src/machines/texture_scrollers.h"
#include "src/scenes/prefabs/find_in_scene.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/track_shoes.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {

// Tied to the chains in tracks: they are centred 0.17 under the origin and 0.9 high, so their
// undersides lie at -0.62, level with the ground at this ride.
constexpr float kRide = 0.62f;  // the body's origin over the ground, on its track rollers
constexpr Vec3 kArmPivot{0, 1.9f, -0.6f};  // at the cab's sides, so the lift clears its roof
constexpr Vec3 kArmTip{0, -0.15f, 2.8f};  // the bucket's pin, at rest, in the body's frame

struct Paints {
  std::shared_ptr<eng::Material> yellow = glossy(Color::hex(0xf3b51b), 0.55f);
  std::shared_ptr<eng::Material> dark = glossy(Color::hex(0x2a2e35), 0.15f);
  std::shared_ptr<eng::Material> steel = glossy(Color::hex(0x9aa1a9), 0.8f);
  std::shared_ptr<eng::Material> rock = textured(eng::TextureKind::Concrete, {1, 1}, Color::hex(0x9a9186));
};

// The tracks run on hidden rollers (wheel colliders), three a side; their chains scroll.
void tracks(GameObject* d, const Paints& p) {
  eng::Button* gas = nullptr;
  eng::Button* brake = nullptr;
  if (GameObject* o = findInScene(d, "Accelerator")) gas = o->getComponent<eng::Button>();
  if (GameObject* o = findInScene(d, "Brake")) brake = o->getComponent<eng::Button>();
  for (float x : {-1.15f, 1.15f}) {
    GameObject* chain = part(d, "Track", Primitive::RoundedBox, {x, -0.17f, -0.1f}, {0.75f, 0.9f, 3.6f},
                             textured(eng::TextureKind::TrackChain, {1, 4}, Color::hex(0x5a5d63)));
    auto* scroll = chain->addComponent<Chainoffsetanim>();
    scroll->gasbuttion = gas;
    scroll->brakebuttion = brake;
    trackShoes(d, d->getComponent<eng::Rigidbody>(), x, 0.31f, 0.9f, 3.3f, 0.8f, 12);
    part(d, "TrackGuard", Primitive::Box, {x * 1.01f, -0.12f, -0.1f}, {0.78f, 0.4f, 2.7f}, p.dark);
    for (float z : {-1.4f, 1.25f})
      part(d, "Idler", Primitive::Cylinder, {x * 1.02f, -0.17f, z}, {0.62f, 0.76f, 0.62f}, p.dark, {0, 0, 90});
    for (float z : {-1.2f, 0.0f, 1.2f}) {
      GameObject* w = pivot(d, "Roller", {x, 0, z});
      auto* wc = w->addComponent<eng::WheelCollider>();
      wc->radius = 0.45f;
    }
  }
}

void hull(GameObject* d, const Paints& p) {
  part(d, "Frame", Primitive::Box, {0, 0.35f, -0.1f}, {1.6f, 0.5f, 3.4f}, p.dark);
  part(d, "Hood", Primitive::RoundedBox, {0, 0.85f, 0.75f}, {1.7f, 0.9f, 1.7f}, p.yellow);
  part(d, "Grille", Primitive::Box, {0, 0.85f, 1.61f}, {1.3f, 0.6f, 0.04f}, p.dark);
  part(d, "Stack", Primitive::Cylinder, {0.5f, 1.55f, 0.9f}, {0.15f, 0.6f, 0.15f}, p.steel);
  part(d, "Engine", Primitive::RoundedBox, {0, 0.85f, -1.3f}, {2.0f, 0.95f, 1.0f}, p.yellow);
  part(d, "Cab", Primitive::RoundedBox, {0, 1.6f, -0.55f}, {1.5f, 1.5f, 1.4f}, p.yellow);
  part(d, "CabRoof", Primitive::Box, {0, 2.4f, -0.55f}, {1.7f, 0.12f, 1.6f}, p.dark);
  part(d, "CabFront", Primitive::Box, {0, 1.75f, 0.16f}, {1.3f, 0.95f, 0.04f}, glass());
  for (float x : {-0.76f, 0.76f}) part(d, "CabSide", Primitive::Box, {x, 1.75f, -0.55f}, {0.04f, 0.85f, 1.1f}, glass());
  part(d, "CabBack", Primitive::Box, {0, 1.75f, -1.26f}, {1.3f, 0.8f, 0.04f}, glass());
  for (float x : {-0.55f, 0.55f}) {
    part(d, "WorkLamp", Primitive::Box, {x, 2.5f, 0.2f}, {0.26f, 0.14f, 0.08f}, lamp(Color::hex(0xfff1c4)));
    part(d, "TailLamp", Primitive::Box, {x * 1.5f, 0.95f, -1.81f}, {0.2f, 0.14f, 0.04f}, lamp(Color::hex(0xe2261c)));
  }
  // Grille bars, a rail round the cab roof, steps up the track guards, mirrors on the cab posts.
  for (float y : {0.68f, 0.85f, 1.02f}) part(d, "GrilleBar", Primitive::Box, {0, y, 1.635f}, {1.2f, 0.05f, 0.02f}, p.steel);
  for (float x : {-0.8f, 0.8f}) {
    part(d, "Rail", Primitive::Box, {x, 2.62f, -0.55f}, {0.05f, 0.05f, 1.5f}, p.yellow);
    part(d, "Step", Primitive::Box, {x * 1.5f, 0.42f, -0.7f}, {0.3f, 0.05f, 0.4f}, p.dark);
    part(d, "MirrorArm", Primitive::Box, {x * 1.12f, 2.15f, 0.12f}, {0.36f, 0.04f, 0.04f}, p.dark);
    part(d, "Mirror", Primitive::RoundedBox, {x * 1.32f, 2.05f, 0.12f}, {0.06f, 0.3f, 0.18f}, p.dark);
    part(d, "HeadLamp", Primitive::RoundedBox, {x * 0.62f, 1.22f, 1.6f}, {0.22f, 0.14f, 0.06f}, lamp(Color::hex(0xfff1c4)));
  }
  part(d, "Beacon", Primitive::Cylinder, {0, 2.55f, -0.9f}, {0.22f, 0.18f, 0.22f}, lamp(Color::hex(0xff8a00)));
  part(d, "Ripper", Primitive::Box, {0, 0.1f, -2.05f}, {0.18f, 0.9f, 0.35f}, p.dark, {-20, 0, 0});
}

// The bucket in the slider's frame: turned (0, 90, v), its forward is the frame's -x, its right
// the frame's +z.
Vec3 inBucketFrame(Vec3 v) { return {-v.z, v.y, v.x}; }
// Swaps width and depth as the quarter turn does, but without the minus sign, since a size has no
// direction: the 2.5 m wide back runs 2.5 m along the frame's z.
Vec3 sizeInBucketFrame(Vec3 s) { return {s.z, s.y, s.x}; }

GameObject* bucket(GameObject* arm, const Paints& p, GameObject** load) {
  // The arms' origin is kArmPivot, so the tip is given relative to it: (0, -2.05, 3.4). The
  // quarter turn matches the slider's (0, 90, v), so its first move tilts the bucket without
  // spinning it round.
  GameObject* b = pivot(arm, "BucketArm", kArmTip - kArmPivot, {0, 90, 0});
  auto put = [&](const std::string& n, Primitive prim, Vec3 at, Vec3 size, std::shared_ptr<eng::Material> m) {
    return part(b, n, prim, inBucketFrame(at), sizeInBucketFrame(size), std::move(m));
  };
  put("Back", Primitive::RoundedBox, {0, 0.35f, -0.05f}, {2.5f, 0.95f, 0.14f}, p.dark);
  put("Floor", Primitive::Box, {0, -0.12f, 0.35f}, {2.5f, 0.1f, 0.85f}, p.dark);
  for (float x : {-1.22f, 1.22f}) put("Side", Primitive::Box, {x, 0.2f, 0.3f}, {0.08f, 0.75f, 0.8f}, p.dark);
  put("Edge", Primitive::Box, {0, -0.14f, 0.8f}, {2.5f, 0.08f, 0.14f}, p.steel);
  // Five teeth, half a metre apart, from x = -1 to 1 along the cutting edge.
  for (int i = 0; i < 5; ++i)
    put("Tooth", Primitive::Box, {-1.0f + float(i) * 0.5f, -0.14f, 0.9f}, {0.14f, 0.08f, 0.2f}, p.steel);
  *load = put("BucketRock", Primitive::Sphere, {0, 0.28f, 0.3f}, {1.2f, 0.9f, 1.0f}, p.rock);
  return b;
}

}  // namespace

Dozer dozer(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  Paints p;
  Dozer out;
  GameObject* d = out.body = machineBody(parent, name, pos + Vec3{0, kRide, 0}, yaw, {2.6f, 1.5f, 3.6f}, {0, 0.5f, -0.1f});
  GameObject* bumper = pivot(d, "BucketBumper", {0, -0.05f, 2.75f});
  bumper->addComponent<eng::BoxCollider>()->setSize({2.5f, 0.9f, 0.9f});
  tracks(d, p);
  hull(d, p);

  // The lift arms hang from the cab's sides down to the bucket's pin; the pick-up swings them up.
  GameObject* arms = pivot(d, "LiftArms", kArmPivot);
  Vec3 reach = kArmTip - kArmPivot;
  float pitch = std::atan2(-reach.y, reach.z) * eng::kRad2Deg;
  for (float x : {-1.05f, 1.05f}) {
    part(arms, "Arm", Primitive::RoundedBox, Vec3{x, reach.y / 2, reach.z / 2}, {0.2f, 0.32f, reach.length() + 0.3f},
         p.yellow, {pitch, 0, 0});
    // The lift ram: a dark barrel and its bright rod, riding with the arm.
    part(arms, "ArmRam", Primitive::Cylinder, Vec3{x * 0.8f, reach.y / 2 - 0.3f, reach.z / 2 - 0.3f}, {0.1f, 1.6f, 0.1f},
         p.steel, {pitch + 12 + 90, 0, 0});
    part(arms, "RamBarrel", Primitive::Cylinder, Vec3{x * 0.8f, reach.y / 2 - 0.22f, reach.z / 2 - 0.7f}, {0.17f, 0.9f, 0.17f},
         p.dark, {pitch + 12 + 90, 0, 0});
  }
  part(arms, "CrossTube", Primitive::Cylinder, {0, reach.y * 0.6f, reach.z * 0.6f}, {0.22f, 2.1f, 0.22f}, p.yellow,
       {0, 0, 90});
  GameObject* load = nullptr;
  out.bucketArm = bucket(arms, p, &load);

  auto* pickup = out.pickup = d->addComponent<dozarPickupobjects>();
  pickup->lever = arms;
  pickup->inobject = load;
  d->addComponent<eng::VehicleController>()->setTuning(machineRow(Machine::Dozer).tuning);
  d->addComponent<eng::BlobShadow>();  // its shadow where no shadow map is drawn
  // Its hydraulics whine while the arms and the bucket swing.
  auto* sound = d->addComponent<eng::MachineSound>();
  sound->tone = machineRow(Machine::Dozer).tone;
  sound->joints = {arms, out.bucketArm};
  return out;
}

GameObject* boulder(GameObject* parent, const std::string& name, Vec3 pos, float size, bool loose) {
  auto rock = textured(eng::TextureKind::Concrete, {1, 1}, Color::hex(0x9a9186));
  GameObject* b = GameObject::create(name, parent);
  b->transform().setPosition(pos);
  if (loose) b->setTag("Obstacle");
  auto* c = b->addComponent<eng::BoxCollider>();
  // A fixed rock's body stays inside its rounded face: a box as wide as the rock stood out at its
  // corners and stopped a machine against rock no one could see. The loose one keeps the full
  // width the dozer's bucket meets.
  float across = loose ? 0.9f : 0.7f;
  c->setSize({size * across, size * 0.75f, size * across});
  c->setCenter({0, size * 0.37f, 0});
  part(b, "Rock", Primitive::Sphere, {0, size * 0.38f, 0}, {size, size * 0.8f, size * 0.9f}, rock, {0, 25, 10});
  part(b, "Chip", Primitive::Sphere, {size * 0.3f, size * 0.55f, size * 0.1f}, Vec3{0.5f, 0.4f, 0.5f} * size, rock);
  return b;
}

}  // namespace prefab
