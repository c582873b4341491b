// Level 8: collect the ten crates of material along the depot road, the site road and out into
// the yard beyond it; the tenth fills the materials meter and ends the level.
#include "engine/core/object.h"
#include "src/level/site_map.h"
#include "src/level/site_notice.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/levels/notice_plate.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/site_workers.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

// Where the crates stand, in the order the road reaches them: up the depot road, weaving
// between its edges, east along the site road and out over the yard. None waits just out of the
// right turn, where the camera, still swinging round, would put it under the pedals or the map:
// the first on the site road stands well on, straight ahead once the truck has come round.
constexpr Vec3 kCrates[] = {{-118, 0, -50}, {-122, 0, -30}, {-118, 0, -10}, {-121, 0, 8},   {-95, 0, 21},
                            {-83, 0, 18.5f}, {-70, 0, 21.5f}, {-56, 0, 18},  {-32, 0, 27},  {-16, 0, 38}};

constexpr const char* kCrateName = "Crate";

void build(GameObject* root) {
  const char* tags[] = {"Pickup1", "Pickup2", "Pickup3", "Pickup4"};
  int i = 0;
  for (Vec3 p : kCrates) prefab::materialCrate(root, kCrateName, p, tags[i++ % 4]);
  prefab::materialsMeter(root);
  // The right turn at the depot road's end is told ahead, on a board, in words and by bars across
  // the road; the corner's inside is paved so the turn can be taken wide and gentle, and beyond
  // the T a gravel run-off with chevrons catches a truck that comes too fast, clear of anything
  // it could hit.
  prefab::turnAheadSign(root, {-113.2f, 0, -16}, 180, /*right=*/true);
  prefab::slowBars(root, {-120, 0, 3}, 0, 9, 4, 3);
  GameObject* told = prefab::triggerZone(root, "TurnWarning", {-120, 0, -22}, {9, 3, 2});
  auto* warn = told->addComponent<NoticeZone>();
  warn->text = "Sharp right turn ahead: slow down";
  warn->seconds = 4;
  told->getComponent<MapMark>()->kind = MapKind::Road;  // a line said on the road, no zone on the map
  prefab::road(root, "CornerFillet", {-119, 0, 7}, {-107, 0, 19}, 9, eng::TextureKind::Asphalt, 0.015f);
  prefab::ground(root, "RunOff", {-118, 0.006f, 34}, {30, 20}, eng::TextureKind::Gravel, 6);
  for (float x : {-125.0f, -119.0f, -113.0f}) prefab::chevronBoard(root, {x, 0, 43}, 180, /*pointsRight=*/true);
  noticePlate(root);
  // The yard beyond the site road, where the last crates wait among the stacks.
  prefab::ground(root, "Yard", {-24, 0.006f, 32}, {34, 26}, eng::TextureKind::Gravel, 6);
  for (Vec3 p : {Vec3{-36, 0, 40}, Vec3{-10, 0, 24}, Vec3{-24, 0, 46}})
    prefab::solid(root, "PipeStack", eng::Primitive::Cylinder, p + Vec3{0, 0.6f, 0}, {1.2f, 5, 1.2f},
                  prefab::paint(Color::hex(0x6e7b86)), 90);
  prefab::shed(root, "Store", {-8, 0, 44}, {6, 3.5f, 6}, Color::hex(0xc9b48a));
  prefab::siteWorker(root, "Checker", {-127.5f, 0, -20}, {-127.5f, 0, -42}, 1.0f, Color::hex(0xff7a1a));
  prefab::siteWorker(root, "Storeman", {-2, 0, 40}, {-2, 0, 28}, 1.0f, Color::hex(0xd7e81f));
  prefab::dumpTruck(root, "DumpTruck", {-120, 0, -75}, 0);
}

}  // namespace

LevelRow level8() {
  return {.number = 8,
          .title = "Crate hunt",
          .help = "Collect the ten material crates around the site.",
          .machine = Machine::DumpTruck,
          .timeLimit = 150,
          .helpPanel = 8,
          .newRoads = Show::Shown,
          .tharRoad = Show::Hidden,
          .health2 = Show::Shown,
          .mood = SiteMood::Noon,
          .build = build,
          // Crate to crate, each passed half a metre on the road's side of it: up the depot road, along
          // the site road and out over the yard.
          .route = {{.position = kCrates[0] + Vec3{-0.5f, 0, 0}, .speedKmh = 25},
                    {.position = kCrates[1] + Vec3{0.5f, 0, 0}, .speedKmh = 25},
                    {.position = kCrates[2] + Vec3{-0.5f, 0, 0}, .speedKmh = 25},
                    {.position = {-120.5f, 0, 6}, .speedKmh = 18},
                    {.position = {-114, 0, 19}, .speedKmh = 16},
                    {.position = kCrates[4] + Vec3{0, 0, -0.5f}, .speedKmh = 25},
                    {.position = kCrates[5] + Vec3{0, 0, 0.5f}, .speedKmh = 25},
                    {.position = kCrates[6] + Vec3{0, 0, -0.5f}, .speedKmh = 25},
                    {.position = kCrates[7] + Vec3{0, 0, 0.5f}, .speedKmh = 25},
                    {.position = {-44, 0, 20}, .speedKmh = 20},
                    {.position = kCrates[8] + Vec3{0, 0, -0.5f}, .speedKmh = 18},
                    {.position = kCrates[9] + Vec3{-1, 0, -1}, .speedKmh = 12}},
          .goals = {kCrateName}};
}
