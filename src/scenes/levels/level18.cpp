// Level 18: the old road is closed for re-surfacing and its traffic goes round the works, each
// way on a one-way diversion of its own. The paver leaves the depot, waits for a gap in the
// westbound diversion, crosses it into the closed section and lays the new asphalt along it
// before the mix sets.
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "src/level/bays.h"
#include "src/level/site_notice.h"
#include "src/level/task_progress.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/levels/notice_plate.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_machines.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/site_workers.h"

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::TextureKind;
using eng::Vec3;

namespace {

constexpr float kRoadZ = -200, kLane = 3.5f, kHalfWidth = 7;  // the old road along x
constexpr float kWest = -400, kEast = -160;                   // its traffic turns beyond these
constexpr float kWorksFrom = -320, kWorksTo = -220;           // the section closed for re-surfacing
constexpr float kDetour = 22;                                 // each diversion runs this far off the road
constexpr float kStripFrom = kWorksFrom + 10, kStripTo = kWorksTo - 6, kStripWidth = 4.4f;
constexpr float kLayingSpeed = 2.5f;       // m/s, the paver's pace at work
constexpr float kDepotX = kWorksFrom + 2;  // the depot's road comes down here
constexpr const char* kEndName = "AsphaltEnd";

// The traffic's loop: east along the south lane, off south round the works and back, on to the
// turn beyond the east end; west along the north lane, off north round the works and back, on
// to the turn beyond the west end. Each way keeps right: no one crosses anyone.
std::vector<Vec3> diversionLoop() {
  const float south = kRoadZ - kLane, north = kRoadZ + kLane;
  const float detourSouth = kRoadZ - kDetour, detourNorth = kRoadZ + kDetour;
  std::vector<Vec3> pts;
  for (float x = kWest; x < kWorksFrom - 20; x += 28) pts.push_back({x, 0, south});
  for (Vec3 p : {Vec3{kWorksFrom - 14, 0, south - 2}, Vec3{kWorksFrom - 6, 0, detourSouth + 4},
                 Vec3{kWorksFrom + 4, 0, detourSouth}, Vec3{kWorksTo - 4, 0, detourSouth},
                 Vec3{kWorksTo + 6, 0, detourSouth + 4}, Vec3{kWorksTo + 14, 0, south - 2}})
    pts.push_back(p);
  for (float x = kWorksTo + 28; x <= kEast; x += 28) pts.push_back({x, 0, south});
  for (Vec3 turn : {Vec3{16, 0, -6}, Vec3{26, 0, 0}, Vec3{16, 0, 7}})
    pts.push_back({kEast + turn.x, 0, kRoadZ + turn.z});
  for (float x = kEast; x > kWorksTo + 20; x -= 28) pts.push_back({x, 0, north});
  for (Vec3 p : {Vec3{kWorksTo + 14, 0, north + 2}, Vec3{kWorksTo + 6, 0, detourNorth - 4},
                 Vec3{kWorksTo - 4, 0, detourNorth}, Vec3{kWorksFrom + 4, 0, detourNorth},
                 Vec3{kWorksFrom - 6, 0, detourNorth - 4}, Vec3{kWorksFrom - 14, 0, north + 2}})
    pts.push_back(p);
  for (float x = kWorksFrom - 28; x >= kWest; x -= 28) pts.push_back({x, 0, north});
  for (Vec3 turn : {Vec3{16, 0, 6}, Vec3{26, 0, 0}, Vec3{16, 0, -7}})
    pts.push_back({kWest - turn.x, 0, kRoadZ + turn.z});
  return pts;
}

// The old road, its closed section fenced off at both ends, and the two diversions with their
// slip roads.
void roads(GameObject* root) {
  prefab::road(root, "OldRoad", {kWest - 40, 0, kRoadZ}, {kEast + 40, 0, kRoadZ}, 2 * kHalfWidth);
  for (float x : {kWest - 24, kEast + 24})
    prefab::road(root, "TurningPad", {x, 0, kRoadZ - 18}, {x, 0, kRoadZ + 18}, 36, TextureKind::Asphalt, 0.015f);
  for (float side : {-1.0f, 1.0f}) {
    float z = kRoadZ + side * kDetour;
    prefab::road(root, "Diversion", {kWorksFrom - 6, 0, z}, {kWorksTo + 6, 0, z}, 7, TextureKind::Asphalt, 0.021f);
    prefab::road(root, "SlipRoad", {kWorksFrom - 14, 0, kRoadZ + side * 4}, {kWorksFrom - 4, 0, z - side * 2}, 8,
                 TextureKind::Asphalt, 0.022f);
    prefab::road(root, "SlipRoad", {kWorksTo + 4, 0, z - side * 2}, {kWorksTo + 14, 0, kRoadZ + side * 4}, 8,
                 TextureKind::Asphalt, 0.022f);
    // Diversion arrows, kept right: east on the south one, west on the north one.
    for (float x : {kWorksFrom + 20, kWorksTo - 20})
      prefab::roadArrow(root, {x, 0, z}, side < 0 ? 90 : -90, prefab::Lane::Straight);
  }
  for (float x : {kWorksFrom, kWorksTo}) {
    prefab::barrier(root, "ClosedEnd", {x, 0, kRoadZ}, 2 * kHalfWidth, 90);
    prefab::chevronBoard(root, {x + (x < kWorksTo ? -1.5f : 1.5f), 0, kRoadZ - 4}, x < kWorksTo ? -90 : 90,
                         x < kWorksTo);
    prefab::chevronBoard(root, {x + (x < kWorksTo ? -1.5f : 1.5f), 0, kRoadZ + 4}, x < kWorksTo ? -90 : 90,
                         x < kWorksTo);
  }
  // Cones along both sides of the closed section, open where the depot's road comes in.
  for (float x = kWorksFrom + 4; x < kWorksTo; x += 6)
    for (float side : {-1.0f, 1.0f})
      if (side < 0 || std::abs(x - kDepotX) > 7) prefab::cone(root, {x, 0, kRoadZ + side * (kHalfWidth - 0.6f)});
}

// The worn surface of the closed section, the new strip laid over it, the start and end zones.
void works(GameObject* root, const prefab::Paver& paver) {
  const float length = kWorksTo - kWorksFrom;
  prefab::shape(root, "WornSurface", Primitive::Plane, {(kWorksFrom + kWorksTo) / 2, 0.024f, kRoadZ},
                {2 * kHalfWidth - 0.4f, 1, length},
                prefab::textured(TextureKind::Concrete, {2, length / 7}, Color::hex(0x8e8a84)), {0, 90, 0});
  prefab::HotStrip hot =
      prefab::hotStrip(root, {kStripFrom, 0.004f, kRoadZ}, 90, kStripTo - kStripFrom, kStripWidth, kLayingSpeed);
  // Across the whole closed section: the paver starts the strip whichever lane it comes along.
  GameObject* start = prefab::asphaltStart(root, {kStripFrom + 6, 0, kRoadZ}, 90, paver, hot);
  start->transform().setLocalScale({2 * kHalfWidth - 1.2f, 3, 3});
  // A bright start line across the road: in the paver's orange it read as a brown patch, a goal.
  start->getComponent<eng::MeshRenderer>()->setSharedMaterial(prefab::glowing(Color::hex(0xffc21a), 0.8f));
  start->addComponent<NoticeZone>()->text = "Paving! Keep the paver on the strip to the green zone at its end.";
  mixClock(root, hot.strip);
  // Where the strip begins, read from the depot road side-on: a chevron board on the verge
  // pointing east along it, and arrows painted down its first metres.
  prefab::chevronBoard(root, {kStripFrom + 2, 0, kRoadZ + kHalfWidth + 1.6f}, 0, /*pointsRight=*/false);
  for (float x : {kStripFrom + 12, kStripFrom + 24})
    prefab::roadArrow(root, {x, 0, kRoadZ}, 90, prefab::Lane::Straight);
  // The bar fills as the strip grows, so the laying shows even from behind the paver.
  auto* laid = root->addComponent<TaskProgress>();
  laid->caption = "Asphalt laid";
  laid->icon = TaskProgress::Icon::Paving;
  // The bar and the strip both live under the level's root, and go with it.
  laid->measure = [growth = hot.growth] { return growth->transform().localScale().z; };
  prefab::markedZone(root, kEndName, {kStripTo + 2, 0, kRoadZ}, {6, 3, 4}, 90, Color::hex(0x43c45f))
      ->addComponent<Level5To10finishScript>();
  prefab::siteWorker(root, "Raker", {kStripFrom + 20, 0, kRoadZ - 4.5f}, {kStripTo - 20, 0, kRoadZ - 4.5f}, 0.9f,
                     Color::hex(0xff7a1a));
  // The cabin stands on the verge outside the cones, clear of the paver beside the strip.
  prefab::shed(root, "WorksCabin", {kWorksTo - 14, 0, kRoadZ + kHalfWidth + 2.5f}, {5, 2.6f, 2.6f},
               Color::hex(0xe8e2d0));
}

// The depot north of the works, its road down across the westbound diversion, and the warning.
void depot(GameObject* root) {
  prefab::ground(root, "Depot", {kDepotX, 0.006f, kRoadZ + 48}, {36, 26}, TextureKind::Gravel, 6);
  prefab::road(root, "DepotRoad", {kDepotX, 0, kRoadZ + 40}, {kDepotX, 0, kRoadZ + kHalfWidth - 0.5f}, 7,
               TextureKind::Asphalt, 0.023f);
  prefab::shed(root, "DepotShed", {kDepotX + 11, 0, kRoadZ + 52}, {8, 4, 10}, Color::hex(0x9aa7b4));
  prefab::shape(root, "Chippings", Primitive::Sphere, {kDepotX - 11, 0, kRoadZ + 52}, {8, 3.5f, 7},
                prefab::textured(TextureKind::Gravel, {2, 2}, Color::hex(0x55524e)));
  prefab::warningZone(root, {kDepotX, 0, kRoadZ + 32}, 7);
}

void traffic(GameObject* root) {
  using prefab::CarShape;
  const TrafficCar cars[] = {{CarShape::Hatchback, 0x2f6fb8, 0},  {CarShape::Van, 0xeeeeea, 0.06f},
                             {CarShape::Saloon, 0xc8352b, 0.25f}, {CarShape::Pickup, 0x3f6b3a, 0.31f},
                             {CarShape::Saloon, 0x9aa1a8, 0.5f},  {CarShape::Hatchback, 0xe0b422, 0.56f},
                             {CarShape::Van, 0x2d3f66, 0.75f},    {CarShape::Saloon, 0x7a2f6e, 0.81f}};
  trafficOnLoop(root, diversionLoop(), cars, 0);
}

void build(GameObject* root) {
  roads(root);
  depot(root);
  traffic(root);
  prefab::Paver paver = prefab::asphaltPaver(root, "AsphaltPaver", {kDepotX, 0, kRoadZ + 48}, 180);
  works(root, paver);

  // The westbound cars come from the paver's left as it waits: the caution keeps to the right.
  trafficHud(root, "Level18HUD", "The traffic is going round the works. Wait for a gap before you cross.",
             CardSide::Right);
  noticePlate(root);
}

}  // namespace

LevelRow level18() {
  return {.number = 18,
          .title = "Detour",
          .help = "Lay new asphalt on the road while the traffic goes round the works.",
          .machine = Machine::AsphaltPaver,
          .timeLimit = 200,
          .helpPanel = 18,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Hidden,
          .health2 = Show::Shown,
          .mood = SiteMood::Noon,
          .build = build,
          // Down the depot road, a gap in the westbound diversion, across into the closed section,
          // left onto the strip and along it at the laying pace to its end.
          .route = {{.position = {kDepotX, 0, -162}, .speedKmh = 9},
                    {.position = {kDepotX, 0, -171}, .speedKmh = 8, .gap = 30},
                    {.position = {kDepotX, 0, -186}, .speedKmh = 9},
                    {.position = {-315, 0, -195}, .speedKmh = 8},
                    {.position = {-309, 0, kRoadZ + 0.4f}, .speedKmh = 8},
                    {.position = {-300, 0, kRoadZ}, .speedKmh = 9},
                    {.position = {-260, 0, kRoadZ}, .speedKmh = 9},
                    {.position = {kStripTo + 1, 0, kRoadZ}, .speedKmh = 6}},
          .goals = {kEndName}};
}
