// Level 4: bring the empty dump truck round to the excavator's loading bench and park across
// its front; the excavator digs its three piles into the bed and the level ends with the truck
// full. A fixed camera watches the loading.
#include "engine/core/object.h"
#include "src/level/task_progress.h"
#include "src/machines/load_truck.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/excavator.h"
#include "src/scenes/prefabs/find_in_scene.h"
#include "src/scenes/prefabs/fixed_camera.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::Vec3;

namespace {

constexpr float kHaulRoadZ = -15;  // the haul road in from the west
constexpr const char* kBayName = "Parkingtrigger";

void build(eng::GameObject* root) {
  // The bench: the excavator faces west over its piles; the truck stands across its front,
  // heading north, its bed under the bucket's dump point.
  prefab::ground(root, "Bench", {-8, 0.006f, 0}, {30, 34}, eng::TextureKind::Gravel, 6);
  prefab::Excavator digger = prefab::excavator(root, {0, 0, 5}, -90);
  Vec3 bay = digger.dumpPoint - prefab::bedCentre() + Vec3{-0.35f, 0, 0};
  prefab::parkingBay(root, kBayName, bay, {4.6f, 10}, 0)->addComponent<parkingtrigger>();
  prefab::barrier(root, "BayEnd", bay + Vec3{0, 0, 6.6f}, 6);
  // The bench's west edge runs beside the bay only: further south it would stand at the corner
  // where the truck turns in, and catch it head-on. Cones lead from the corner into the mouth.
  for (int i = 0; i < 2; ++i) prefab::barrier(root, "BenchEdge", {bay.x - 3.2f, 0, bay.z + 3 - float(i) * 8}, 8, 90);
  for (int i = 0; i < 3; ++i)
    for (float side : {-1.0f, 1.0f}) prefab::cone(root, {bay.x + side * 3.4f, 0, bay.z - 7.5f - float(i) * 2.5f});

  // The haul road in from the west, and a right-angled turn onto the bench.
  prefab::road(root, "HaulRoad", {-44, 0, kHaulRoadZ}, {-10, 0, kHaulRoadZ}, 7, eng::TextureKind::Gravel, 0.02f);
  prefab::road(root, "BenchRamp", {bay.x, 0, -18}, {bay.x, 0, bay.z - 4}, 6, eng::TextureKind::Gravel, 0.021f);
  for (int i = 0; i < 5; ++i) prefab::cone(root, {-38.0f + float(i) * 6, 0, -19});
  for (int i = 0; i < 4; ++i) prefab::cone(root, {-38.0f + float(i) * 6, 0, -11});
  prefab::roadArrow(root, {-26, 0, kHaulRoadZ}, 90, prefab::Lane::Straight);
  prefab::roadArrow(root, {-16, 0, kHaulRoadZ}, 90, prefab::Lane::Left);
  // The haul road ends at the turn: a wall across it, so nobody runs on past the bench ramp
  // towards the excavator's tracks and the spoil bank.
  prefab::barrier(root, "RoadEnd", {-3.4f, 0, kHaulRoadZ}, 8, 90);
  prefab::chevronBoard(root, {-2.4f, 0, kHaulRoadZ}, -90, /*pointsRight=*/false);
  prefab::obstacleBlock(root, "Block", {-3, 0, -20}, {1.6f, 1.2f, 1.6f});
  prefab::shape(root, "SpoilBank", eng::Primitive::Sphere, {10, 0, -8}, {10, 5, 14},
                prefab::textured(eng::TextureKind::Dirt, {2, 2}, Color::hex(0x8a6a48)));

  eng::GameObject* truck = prefab::dumpTruck(root, "DumpTruck", {-42, 0, kHaulRoadZ}, 90);
  auto* loader = truck->addComponent<LoadTruck>();
  prefab::bedLoads(truck, loader);
  loader->DestinationCam = prefab::fixedCamera(root, "LoadingCamera", {-9, 8, -13}, {-4, 2.5f, 6});
  loader->VornCam = prefab::findInScene(root, "Main Camera");
  loader->controls = prefab::findInScene(root, "mobilecontrols");

  // The bar fills a third with each load the bucket empties into the bed.
  auto* progress = root->addComponent<TaskProgress>();
  progress->caption = "Load in the bed";
  progress->icon = TaskProgress::Icon::Load;
  progress->measure = [loader = eng::Ref<LoadTruck>(loader)] { return loader ? loader->loadedShare() : 0.0f; };
}

}  // namespace

LevelRow level4() {
  return {.number = 4,
          .title = "Excavator load",
          .help = "Park beside the excavator and let it load three scoops into the bed.",
          .machine = Machine::DumpTruck,
          .timeLimit = 180,
          .helpPanel = 4,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Unchanged,
          .health2 = Show::Shown,
          .mood = SiteMood::Noon,
          .build = build,
          .route = {{.position = {-30, 0, kHaulRoadZ}, .speedKmh = 22},
                    {.position = {-12, 0, kHaulRoadZ}, .speedKmh = 12},
                    {.position = {-7.8f, 0, -10}, .speedKmh = 10},
                    {.position = {-7.6f, 0, -3}, .speedKmh = 10},
                    {.position = {-7.6f, 0, 6}, .speedKmh = 8}},
          .goals = {kBayName}};
}
