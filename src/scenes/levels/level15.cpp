// Level 15: turn off the highway to the materials yard, whose gates slide open as the truck comes
// up, and park under the tower crane; parked, the park button shows and completes the level.
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/ui/button.h"
#include "src/level/bays.h"
#include "src/machines/activation_triggers.h"
#include "src/machines/texture_scrollers.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/find_in_scene.h"
#include "src/scenes/prefabs/machine_controls.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/site_patterns.h"
#include "src/scenes/prefabs/site_workers.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kX = kNorthJunctions[1];  // the yard road leaves the highway here
constexpr float kGateZ = 232, kYardZ = 262, kGateWidth = 12;
constexpr Vec3 kBay{kX, 0, 266};
constexpr eng::Vec2 kBaySize{4.6f, 10};  // across and along the way in
constexpr const char *kBayName = "CraneBay", *kParkName = "ParkButton";

// The yard: gravel inside a fence, the gate across its road.
void yard(GameObject* root) {
  prefab::road(root, "YardRoad", {kX, 0, kHighwayZ + kHighwayHalfWidth - 0.5f}, {kX, 0, kGateZ + 4}, 8,
               eng::TextureKind::Concrete, 0.02f);
  prefab::ground(root, "Yard", {kX + 5, 0.006f, kYardZ}, {50, 56}, eng::TextureKind::Gravel, 6);
  for (float x : {kX - 20, kX + 30}) prefab::barrier(root, "YardFence", {x, 0, kYardZ}, 56, 90);
  prefab::barrier(root, "YardFence", {kX + 5, 0, kYardZ + 28}, 50);
  prefab::barrier(root, "YardFence", {kX - 14, 0, kGateZ - 0.45f}, 12);
  prefab::barrier(root, "YardFence", {kX + 20, 0, kGateZ - 0.45f}, 20);
  // The opening is half as wide again as the road, so an open leaf stands well clear of a truck
  // that comes up off its middle.
  prefab::Gate gate = prefab::slidingGate(root, "YardGates", {kX, 0, kGateZ}, 0, kGateWidth, 12, -1.5f);
  // The pad that opens the gates covers the whole mouth in front of them, so no way up to the
  // gates misses it; yellow bars lead onto it and an arrow on it points at the gates.
  GameObject* pad = prefab::markedZone(root, "GateZone", {kX, 0, kGateZ - 7}, {kGateWidth + 4, 3, 9}, 0,
                                       Color::hex(0xffc21a));
  prefab::slowBars(root, {kX, 0, kGateZ - 12}, 0, 8, 3, 1.5f);
  prefab::roadArrow(root, {kX, 0, kGateZ - 6}, 0, prefab::Lane::Straight);
  auto* opener = pad->addComponent<Gateopencollider>();
  opener->gate1 = gate.gate1;
  opener->gate2 = gate.gate2;
}

// The yard road comes up on the left a few seconds after the start: arrows in the lane and a
// board beyond the junction turn the driver before the truck runs past it.
void directions(GameObject* root) {
  for (float x : {kX - 32, kX - 14}) prefab::roadArrow(root, {x, 0, kHighwayZ - kLaneOffset}, 90, prefab::Lane::Left);
  prefab::chevronBoard(root, {kX + 9, 0, kHighwayZ + kHighwayHalfWidth + 2.5f}, -90, /*pointsRight=*/false);
}

// A tower crane whose jib swings slowly over the bay.
void towerCrane(GameObject* root, Vec3 base) {
  auto yellow = prefab::glossy(Color::hex(0xf2b01e), 0.4f), dark = eng::makeMaterial(Color::hex(0x2b2f36));
  GameObject* crane = prefab::pivot(root, "TowerCrane", base);
  prefab::solid(root, "CraneBase", eng::Primitive::Box, base + Vec3{0, 0.5f, 0}, {4, 1, 4}, prefab::textured(eng::TextureKind::Concrete));
  prefab::part(crane, "Mast", eng::Primitive::Box, {0, 13, 0}, {1.6f, 26, 1.6f},
               prefab::textured(patterns::HazardStripes, {1, 12}, Color::hex(0xf2b01e)));
  GameObject* slew = prefab::pivot(crane, "Slewing", {0, 26, 0});
  prefab::part(slew, "Cab", eng::Primitive::RoundedBox, {1.4f, 0.9f, 0.6f}, {1.6f, 1.6f, 1.8f}, yellow);
  prefab::part(slew, "CabGlass", eng::Primitive::Box, {1.4f, 1.1f, 1.52f}, {1.4f, 0.9f, 0.06f}, prefab::glass());
  prefab::part(slew, "Jib", eng::Primitive::Box, {0, 1.8f, 14}, {1.2f, 1.2f, 30}, yellow);
  prefab::part(slew, "CounterJib", eng::Primitive::Box, {0, 1.8f, -6}, {1.2f, 1.0f, 10}, yellow);
  prefab::part(slew, "Counterweight", eng::Primitive::Box, {0, 1.0f, -10}, {2.2f, 2.2f, 2.2f},
               prefab::textured(eng::TextureKind::Concrete));
  prefab::part(slew, "Peak", eng::Primitive::Box, {0, 4.5f, 0}, {0.8f, 5, 0.8f}, yellow);
  prefab::part(slew, "Cable", eng::Primitive::Box, {0, -7, 12}, {0.06f, 17, 0.06f}, dark);
  prefab::part(slew, "Hook", eng::Primitive::RoundedBox, {0, -15.7f, 12}, {0.7f, 0.7f, 0.5f}, prefab::lamp(Color::hex(0xe9472e)));
  auto* swing = slew->addComponent<eng::AnimationPlayer>();
  swing->clip.loop = true;
  swing->clip.curves.push_back({"", eng::TransformCurve::Rotation,
                                {{0, {0, -70, 0}}, {10, {0, -110, 0}}, {20, {0, -70, 0}}}});
}

// A conveyor running gravel up onto a heap: its belt scrolls.
void conveyor(GameObject* root, Vec3 foot) {
  GameObject* c = prefab::pivot(root, "Conveyor", foot, {-16, 0, 0});
  auto belt = prefab::textured(eng::TextureKind::TrackChain, {1, 8}, Color::hex(0x55585c));
  auto* scroll = prefab::part(c, "Belt", eng::Primitive::Box, {0, 0.9f, 7}, {1.1f, 0.12f, 14}, belt)
                     ->addComponent<OffsetAnimation>();
  scroll->scrollx = 0;
  scroll->scrolly = 0.4f;
  for (float z : {1.0f, 7.0f, 13.0f})
    prefab::part(c, "Leg", eng::Primitive::Box, {0, 0.4f - z * 0.14f, z}, {1.3f, 0.8f + z * 0.28f, 0.15f},
                 eng::makeMaterial(Color::hex(0x6f7a84)));
  prefab::shape(root, "GravelHeap", eng::Primitive::Sphere, foot + Vec3{0, 0, 15}, {9, 6, 8},
                prefab::textured(eng::TextureKind::Gravel, {2, 2}, Color::hex(0xa59b8e)));
}

void build(GameObject* root) {
  yard(root);
  directions(root);
  towerCrane(root, {kX + 13, 0, 270});
  conveyor(root, {kX - 13, 0, 258});
  for (int i = 0; i < 3; ++i)
    prefab::solid(root, "Container", eng::Primitive::Box, {kX + 22, 1.3f, 244.0f + float(i) * 7}, {2.6f, 2.6f, 6},
                  prefab::paint(i == 1 ? Color::hex(0x2f6fb0) : Color::hex(0xc23b2e)));
  prefab::siteWorker(root, "Banksman", {kX - 5, 0, 276}, {kX - 5, 0, 256}, 1.0f, Color::hex(0xd7e81f));

  GameObject* truck = prefab::dumpTruck(root, "DumpTruck", {150, 0, kHighwayZ - kLaneOffset}, 90);
  // The exhaust smokes two seconds after the accelerator is first held, and from then on.
  GameObject* smoke = prefab::pivot(truck, "ExhaustSmoke", {-0.9f, 3.2f, 1.7f});
  smoke->addComponent<eng::ParticleEffect>(eng::ParticlePreset::Smoke);
  smoke->setActive(false);
  auto* exhaust = prefab::pivot(root, "Exhaust", {})->addComponent<ParticleActive>();
  exhaust->particleeffect = smoke;
  if (GameObject* gas = prefab::findInScene(root, "Accelerator")) exhaust->gasbuttion = gas->getComponent<eng::Button>();

  // Parked under the crane, the park button shows.
  GameObject* bay = prefab::parkingBay(root, kBayName, kBay, kBaySize, 0);
  // A kerb over the stop line stops a truck that rolls on, so it comes to rest with both sensors in.
  prefab::barrier(root, "BayKerb", kBay + Vec3{0, 0, kBaySize.y / 2 - 0.1f}, kBaySize.x + 1);
  auto* park = bay->addComponent<finishparkbtn>();
  bay->addComponent<Shipcometag>()->Shipparkbtn =
      prefab::parkButton(prefab::levelCanvas(root, "ParkUI"), kParkName, park, "Parkbtn");
}

}  // namespace

LevelRow level15() {
  return {.number = 15,
          .title = "Yard gates",
          .help = "Drive onto the yellow pad and the yard gates slide open. Park at the crane and press Park.",
          .machine = Machine::DumpTruck,
          .timeLimit = 240,
          .helpPanel = 10,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Shown,
          .health2 = Show::Hidden,
          .mood = SiteMood::Haze,
          .build = build,
          // East on the highway, left through the yard gates, and park under the crane.
          .route = {{.position = {182, 0, kHighwayZ - kLaneOffset}, .speedKmh = 25},
                    {.position = {194, 0, kHighwayZ}, .speedKmh = 14},
                    {.position = {kX, 0, 218}, .speedKmh = 12},
                    {.position = {kX, 0, 240}, .speedKmh = 12},
                    {.position = {kX, 0, 256}, .speedKmh = 12},
                    {.position = kBay, .speedKmh = 6, .press = kParkName}},
          .goals = {kBayName}};
}
