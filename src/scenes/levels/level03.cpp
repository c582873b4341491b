// Level 3: back the dump truck down a walled lane past concrete blocks into a tight bay.
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "src/level/bays.h"
#include "src/level/health.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::Vec3;

namespace {

constexpr float x = 150;  // the lane runs along x
constexpr Vec3 kBay{x, 0, -39.9f};
constexpr const char* kBayName = "Bay";

void build(eng::GameObject* root) {
  prefab::ground(root, "Lane", {x, 0.005f, -6}, {10, 84}, eng::TextureKind::Concrete, 5);
  // The truck starts nose to a wall: the only way is backwards.
  prefab::barrier(root, "HeadWall", {x, 0, 40}, 10);
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 8; ++i) prefab::barrier(root, "LaneWall", {x + side * 5, 0, 35.0f - float(i) * 10}, 10, 90);
  }
  // The blocks stand against the walls: no pocket between block and wall to wedge a corner in,
  // and tall enough to show in the raised view behind the truck.
  prefab::obstacleBlock(root, "Block1", {x + 4.0f, 0, 14}, {1.6f, 1.6f, 1.6f});
  prefab::obstacleBlock(root, "Block2", {x - 4.0f, 0, 0}, {1.6f, 1.6f, 1.6f});
  prefab::obstacleBlock(root, "Block3", {x + 4.0f, 0, -14}, {1.6f, 1.6f, 1.6f});

  // Arrows down the lane point the way the truck must back.
  for (float z : {24.0f, 7.0f, -7.0f, -24.0f}) prefab::roadArrow(root, {x, 0, z}, 180, prefab::Lane::Straight);

  // The bay: barely wider than the truck, walled on both sides and at the end.
  // Its far end line lies on the end wall's face, so a truck backed up to the wall is in.
  eng::GameObject* bay = prefab::parkingBay(root, kBayName, kBay, {4.2f, 10.6f}, 180);
  bay->addComponent<FinishTag>();
  prefab::barrier(root, "BayLeft", {x - 2.4f, 0, -40}, 9.6f, 90);
  prefab::barrier(root, "BayRight", {x + 2.4f, 0, -40}, 9.6f, 90);
  prefab::barrier(root, "BayEnd", {x, 0, -45.4f}, 5.2f);

  prefab::dumpTruck(root, "DumpTruck", {x, 0, 30}, 0);
  // This level carries its own health bar: crashes into the blocks empty it.
  eng::GameObject* hud = eng::GameObject::create("Level3HUD", root);
  hud->addComponent<eng::Canvas>()->sortOrder = 1;
  buildHealthBar(hud, hud->addComponent<playerHealthbar>());
}

}  // namespace

LevelRow level3() {
  return {.number = 3,
          .title = "Tight bay",
          .help = "Back the truck down the lane into the tight bay. Every crash costs health.",
          .machine = Machine::DumpTruck,
          .timeLimit = 180,
          .helpPanel = 3,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Unchanged,
          .health2 = Show::Hidden,
          .mood = SiteMood::Overcast,
          .build = build,
          .route = {{.position = {x, 0, 20}, .reverse = true, .speedKmh = 9},
                    {.position = {x - 0.8f, 0, 12}, .reverse = true, .speedKmh = 9},
                    {.position = {x + 0.8f, 0, 0}, .reverse = true, .speedKmh = 9},
                    {.position = {x - 0.8f, 0, -12}, .reverse = true, .speedKmh = 9},
                    {.position = {x, 0, -24}, .reverse = true, .speedKmh = 8},
                    {.position = {x, 0, -40}, .reverse = true, .speedKmh = 6}},
          .goals = {kBayName}};
}
