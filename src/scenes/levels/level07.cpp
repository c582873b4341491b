// Level 7: back the concrete mixer into the first pour bay and let it pour, then take the site
// road round to the compound, whose gates open as the truck comes up, and park in the second
// bay behind them.
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "src/level/bays.h"
#include "src/machines/activation_triggers.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_machines.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/site_workers.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kRoadX = 66, kYardX = 92;
constexpr Vec3 kBay1{kRoadX, 0, -46}, kBay2{kYardX, 0, 38};
constexpr Vec3 kGate{kYardX, 0, 22};
constexpr float kYardRoadZ = 8;  // the yard road from the haul road to the gate road

void roads(GameObject* root) {
  prefab::ground(root, "Site", {80, 0.006f, -8}, {56, 116}, eng::TextureKind::Gravel, 8);
  prefab::road(root, "HaulRoad", {kRoadX, 0, -52}, {kRoadX, 0, 12}, 8, eng::TextureKind::Dirt, 0.02f);
  prefab::road(root, "YardRoad", {kRoadX - 4, 0, kYardRoadZ}, {kYardX + 4, 0, kYardRoadZ}, 8, eng::TextureKind::Dirt,
               0.021f);
  prefab::road(root, "GateRoad", {kYardX, 0, 4}, {kYardX, 0, 48}, 8, eng::TextureKind::Concrete, 0.022f);
  for (int i = 0; i < 6; ++i) prefab::cone(root, {kRoadX + 4.6f, 0, -36.0f + float(i) * 8});
  // The haul road ends on open gravel: without these the truck runs on north past the yard
  // road and up the compound's blind side, where the fence hides the gates.
  prefab::roadArrow(root, {kRoadX, 0, -6}, 0, prefab::Lane::Right);
  // The haul road is closed past the turn, in plain sight: the only way on is right.
  prefab::barrier(root, "HaulRoadEnd", {kRoadX, 0, 13.9f}, 8);
  prefab::chevronBoard(root, {kRoadX, 0, 14.5f}, 180, /*pointsRight=*/true);
  prefab::roadArrow(root, {kYardX - 12, 0, kYardRoadZ}, 90, prefab::Lane::Left);
  // Boards of each turn on the driver's side of the road before it: right at the haul road's end,
  // then left up to the gates.
  prefab::turnAheadSign(root, {kRoadX + 6.4f, 0, -4}, 180, /*right=*/true);
  prefab::turnAheadSign(root, {kYardX - 16, 0, kYardRoadZ - 5.2f}, -90, /*right=*/false);
  // Up the gate road the gates stand ahead between two posts of chevrons: the way in.
  prefab::roadArrow(root, {kYardX, 0, 12}, 0, prefab::Lane::Straight);
  // Either side of the gate a solid striped wall in front of the mesh fence: only the gate
  // opens, and the walls show from the cab and on the map where the fence alone looks see-through.
  // Boards on the walls either side point in to the gate from the gate road.
  for (float side : {-1.0f, 1.0f}) {
    prefab::barrier(root, "GateWall", {kYardX + side * 11.45f, 0, kGate.z - 0.9f}, 12);
    prefab::chevronBoard(root, {kYardX + side * 7.6f, 0, kGate.z - 1.5f}, 180, /*pointsRight=*/side < 0);
  }
  prefab::roadArrow(root, {kYardX, 0, 28}, 0, prefab::Lane::Straight);
}

// Round the compound's blind sides, boards on the fence send a truck that came the wrong way
// along it to the gates (south of the west fence, round the corner to the gate road).
void wayInSigns(GameObject* root) {
  for (float z : {30.0f, 42.0f}) prefab::chevronBoard(root, {kYardX - 19.4f, 0, z}, -90, /*pointsRight=*/true);
  for (float x : {kYardX - 10, kYardX + 10}) prefab::chevronBoard(root, {x, 0, 52}, 0, /*pointsRight=*/x < kYardX);
}

// The compound behind the gates: a fence round it, the cement silo and the second bay.
void compound(GameObject* root) {
  // As wide as the gate's own fences, which would otherwise stand out past its corners as
  // see-through walls on the open gravel.
  for (float side : {-1.0f, 1.0f})
    prefab::barrier(root, "CompoundFence", {kYardX + side * 17.4f, 0, 36}, 28, 90);
  prefab::barrier(root, "CompoundFence", {kYardX, 0, 50}, 35);
  // The silo and the pallets stand against the east fence, so no lane opens behind them that a
  // truck could run into and have to back out of.
  const Vec3 siloAt{kYardX + 13.5f, 5, 46};
  GameObject* silo = prefab::solid(root, "CementSilo", eng::Primitive::Cylinder, siloAt, {3.2f, 10, 3.2f},
                                   prefab::glossy(Color::hex(0xd0d4d8), 0.5f));
  prefab::shape(silo, "SiloTop", eng::Primitive::Sphere, siloAt + Vec3{0, 5, 0}, {3.3f, 1.6f, 3.3f},
                prefab::glossy(Color::hex(0xd0d4d8), 0.5f));
  for (int i = 0; i < 3; ++i)
    prefab::solid(root, "BrickPallet", eng::Primitive::Box, {kYardX + 16, 0.6f, 30.0f + float(i) * 3}, {1.2f, 1.2f, 1.2f},
                  prefab::paint(Color::hex(0xa9553a)));
  prefab::shed(root, "SiteOffice", {kRoadX - 10, 0, -10}, {4, 3, 8}, Color::hex(0xe8e2d0));
}

void build(GameObject* root) {
  roads(root);
  compound(root);
  wayInSigns(root);
  prefab::MixerTruck mixer = prefab::concreteMixer(root, "ConcreteTruck", {kRoadX, 0, -30}, 0);

  // The second bay and its gates: shown when the first pour is done.
  GameObject* bay2 = prefab::lastPourBay(root, kBay2, 0, mixer,
                                         prefab::formwork(root, "Concrete2", kBay2 + Vec3{-7.5f, 0, 0}, {7.2f, 7.2f}));
  prefab::Gate gate = prefab::slidingGate(root, "ConcreteGates", kGate, 0, 10, -19.2f, -37.5f);
  auto* opener = prefab::markedZone(root, "GateZone", kGate + Vec3{0, 0, -9}, {8, 3, 4}, 0, Color::hex(0xffc21a))
                     ->addComponent<ConcreteGateOpen>();
  opener->gate1 = gate.gate1;
  opener->gate2 = gate.gate2;

  // The first bay: the truck backs in, its chute over the formwork behind the bay. The task card
  // fills as it pours.
  prefab::firstPourBay(
      root, kBay1, 0, mixer, prefab::formwork(root, "Concrete1", kBay1 + Vec3{0, 0, -9.5f}, {7.2f, 7.2f}), bay2);

  prefab::siteWorker(root, "Finisher", {kRoadX + 5, 0, -50}, {kRoadX + 5, 0, -60}, 0.9f, Color::hex(0xff7a1a));
  prefab::siteWorker(root, "Banksman", {kYardX - 5, 0, 46}, {kYardX - 5, 0, 28}, 1.1f, Color::hex(0xd7e81f));
}

}  // namespace

LevelRow level7() {
  return {
      .number = 7,
      .title = "Concrete pour",
      .help =
          "Back into the bay behind you to pour, then drive up the road, turn right, then left to the gates, and park in "
          "the bay with the beacon.",
      .machine = Machine::ConcreteTruck,
      .timeLimit = 200,
      .helpPanel = 7,
      .newRoads = Show::Shown,
      .tharRoad = Show::Hidden,
      .health2 = Show::Shown,
      .mood = SiteMood::Overcast,
      .build = build,
      // Back into the first bay and pour until the second shows, then round to the gates.
      .route = {{.position = kBay1 + Vec3{0, 0, 8}, .reverse = true, .speedKmh = 6},
                {.position = kBay1, .reverse = true, .speedKmh = 4, .waitFor = prefab::kLastPourBay},
                {.position = {kRoadX, 0, -20}, .speedKmh = 20},
                {.position = {kRoadX, 0, 1}, .speedKmh = 16},
                {.position = {kRoadX + 7, 0, kYardRoadZ}, .speedKmh = 12},
                {.position = {kYardX - 7, 0, kYardRoadZ}, .speedKmh = 12},
                {.position = {kYardX, 0, 15}, .speedKmh = 10},
                {.position = kGate + Vec3{0, 0, 5}, .speedKmh = 10},
                {.position = kBay2, .speedKmh = 8}},
      .goals = {prefab::kFirstPourBay, prefab::kLastPourBay}};
}
