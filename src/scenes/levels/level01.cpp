// Level 1: drive the dump truck from the depot along the site road and park it in the bay at the
// road's end.
#include "engine/core/object.h"
#include "src/level/bays.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::Vec3;

namespace {

constexpr float kDepotRoadX = -120, kSiteRoadZ = 20;  // the shared roads the truck follows
constexpr Vec3 kBay{-54, 0, kSiteRoadZ};              // at the site road's end
constexpr const char* kBayName = "Bay";

void build(eng::GameObject* root) {
  // The depot: sheds, a fence and parked material round the truck's start.
  prefab::ground(root, "DepotYard", {-120, 0.005f, -88}, {36, 22}, eng::TextureKind::Gravel, 6);
  prefab::shed(root, "Workshop", {-132, 0, -92}, {10, 6, 14}, Color::hex(0x9aa7b4));
  prefab::shed(root, "Store", {-107, 0, -94}, {9, 5, 9}, Color::hex(0xc9b48a));
  prefab::solid(root, "Pipes", eng::Primitive::Cylinder, {-108, 0.6f, -80}, {1.2f, 6, 1.2f},
                prefab::paint(Color::hex(0x6e7b86)), 90);
  prefab::dumpTruck(root, "DumpTruck", {-120, 0, -84}, 0);

  // The way: up the depot road, right at its end, straight on past the yard road to the bay. The
  // turn is told well before it: a sign at the verge, yellow bars across the road to slow for it,
  // right-turn arrows, and a wall of chevrons across the road's end that the truck faces all the
  // way up, so a first-time driver turns in time instead of running on into the dirt.
  prefab::roadArrow(root, {-120, 0, -30}, 0, prefab::Lane::Straight);
  prefab::turnAheadSign(root, {-113.2f, 0, -16}, 180, /*right=*/true);
  prefab::turnAheadSign(root, {-126.8f, 0, -2}, 180, /*right=*/true);
  prefab::slowBars(root, {-120, 0, 4}, 0, 9, 5, 3);
  prefab::roadArrow(root, {-120, 0, -4}, 0, prefab::Lane::Right);
  prefab::roadArrow(root, {-120, 0, 10}, 0, prefab::Lane::Right);
  for (float x : {-123.6f, -120.0f, -116.4f}) prefab::chevronBoard(root, {x, 0, 27}, 180, /*pointsRight=*/true);
  // Out of the turn the road is wider for a stretch, its edges coned, so a truck still swinging
  // when it comes out has asphalt under it while the driver straightens up.
  prefab::road(root, "TurnApron", {-124, 0, kSiteRoadZ}, {-92, 0, kSiteRoadZ}, 15, eng::TextureKind::Asphalt, 0.015f);
  for (int i = 0; i < 5; ++i)
    for (float side : {-1.0f, 1.0f}) prefab::cone(root, {-110.0f + float(i) * 5, 0, kSiteRoadZ + side * 7.2f});
  prefab::roadArrow(root, {-100, 0, 20}, 90, prefab::Lane::Straight);
  prefab::roadArrow(root, {-70, 0, 20}, 90, prefab::Lane::Straight);

  // The bay at the end of the site road, closed on three sides, a tall park sign behind it that
  // reads from the turn on, cones leading the truck from the road's edges into its mouth.
  eng::GameObject* bay = prefab::parkingBay(root, kBayName, kBay, {4.6f, 10}, 90);
  bay->addComponent<FinishTag>();
  prefab::barrier(root, "BayEnd", kBay + Vec3{6, 0, 0}, 6, 90);
  prefab::barrier(root, "BayLeft", {-54, 0, 23.3f}, 10);
  prefab::barrier(root, "BayRight", {-54, 0, 16.7f}, 10);
  prefab::parkSign(root, kBay + Vec3{8, 0, 0}, -90);
  for (int i = 0; i < 3; ++i)
    for (float side : {-1.0f, 1.0f})
      prefab::cone(root, {-68.0f + float(i) * 3.5f, 0, kSiteRoadZ + side * (4.2f - float(i) * 0.3f)});
}

}  // namespace

LevelRow level1() {
  return {.number = 1,
          .title = "Depot run",
          .help = "Drive the dump truck out of the depot, follow the site road and park it in the marked bay.",
          .machine = Machine::DumpTruck,
          .timeLimit = 150,
          .helpPanel = 1,
          .newRoads = Show::Shown,
          .tharRoad = Show::Unchanged,
          .health2 = Show::Hidden,
          .mood = SiteMood::Morning,
          .build = build,
          .route = {{.position = {kDepotRoadX, 0, -60}, .speedKmh = 30},
                    {.position = {kDepotRoadX, 0, 8}, .speedKmh = 30},
                    {.position = {-115, 0, 17}, .speedKmh = 16},
                    {.position = {-104, 0, kSiteRoadZ}, .speedKmh = 26},
                    {.position = {-68, 0, kSiteRoadZ}, .speedKmh = 18},
                    {.position = kBay, .speedKmh = 10}},
          .goals = {kBayName}};
}
