// Level 10: take the dump truck from the quarry down to the highway, wait for a gap in the
// traffic, join it eastwards and turn off south to park at the site.

#include <cmath>

#include "engine/core/object.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/bays.h"
#include "src/level/site_notice.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/levels/notice_plate.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/traffic_cars.h"
#include "src/scenes/prefabs/vehicles.h"
#include "src/state/run_options.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kAccessX = kNorthJunctions[0];  // the quarry road joins here
constexpr float kSiteX = 124;                   // the site road leaves south here
constexpr float kEastLaneZ = kHighwayZ - kLaneOffset;
constexpr Vec3 kBay{kSiteX, 0, 104};  // at the site road's end
constexpr const char* kBayName = "Bay";

// While the truck is at the end of the quarry road, waiting for a gap, the corner map folds away:
// it stands over the highway's far lane on the right, where the traffic the truck joins comes
// from. Once the truck has pulled out (or backs away up the road) the map comes back. A player
// who opens it again meanwhile keeps it. Players who saw it go with no word thought it broken, so
// the fold says why.
class JunctionView : public eng::Behaviour {
 public:
  void Update() override {
    eng::VehicleController* v = eng::VehicleController::current();
    bool at = v && atJunction(v->transform().position());
    if (at && !inside_) fold();
    if (!at && inside_) unfold();
    inside_ = at;
    if (folded_ && map_ && map_->activeSelf()) folded_ = false;  // the player opened it
  }
  void OnDestroy() override {
    if (folded_) runOptions().cornerMapShown = true;  // the fold was ours, not the player's choice
  }

 private:
  static bool atJunction(Vec3 p) {
    const float edge = kHighwayZ + kHighwayHalfWidth;
    return std::fabs(p.x - kAccessX) < 8 && p.z > edge - 1 && p.z < edge + 24;
  }
  void fold() {
    if (!map_) map_ = GameObject::find("CornerMap");
    if (!map_ || !map_->activeSelf()) return;
    map_->setActive(false);
    folded_ = true;
    notice::post(kMapFoldedText, 5);
  }
  void unfold() {
    notice::clear(kMapFoldedText);
    if (folded_ && map_) map_->setActive(true);
    folded_ = false;
  }

  GameObject* map_ = nullptr;
  bool inside_ = false, folded_ = false;
};

void traffic(GameObject* root) {
  using prefab::CarShape;
  // In bunches round the loop, with gaps between them to pull out into.
  const TrafficCar cars[] = {{CarShape::Saloon, 0xc8352b, 0},        {CarShape::Van, 0xeeeeea, 0.05f},
                             {CarShape::Hatchback, 0x2f6fb8, 0.11f}, {CarShape::Pickup, 0x3f6b3a, 0.3f},
                             {CarShape::Saloon, 0x9aa1a8, 0.36f},    {CarShape::Hatchback, 0xe0b422, 0.52f},
                             {CarShape::Van, 0x2d3f66, 0.63f},       {CarShape::Saloon, 0x1f1f22, 0.69f},
                             {CarShape::Pickup, 0xb0552a, 0.82f},    {CarShape::Hatchback, 0x7a2f6e, 0.88f}};
  trafficOnLoop(root, twoWayLoop(-(kHighwayEnd - 10), kHighwayEnd - 10, kHighwayZ, kLaneOffset), cars, 70);
}

void quarry(GameObject* root) {
  prefab::ground(root, "Quarry", {kAccessX, 0.006f, 292}, {56, 40}, eng::TextureKind::Gravel, 6);
  for (Vec3 p : {Vec3{kAccessX - 20, 0, 302}, Vec3{kAccessX + 19, 0, 300}, Vec3{kAccessX + 4, 0, 312}})
    prefab::shape(root, "StonePile", eng::Primitive::Sphere, p, {14, 6, 10},
                  prefab::textured(eng::TextureKind::Gravel, {2, 2}, Color::hex(0xa59b8e)));
  prefab::shed(root, "WeighHouse", {kAccessX + 14, 0, 281}, {6, 3.2f, 4}, Color::hex(0xd8d2c0));
  prefab::road(root, "QuarryRoad", {kAccessX, 0, 300}, {kAccessX, 0, kHighwayZ + kHighwayHalfWidth - 0.5f}, 8);
  // Before the highway a zone shows the warning.
  prefab::warningZone(root, {kAccessX, 0, 252}, 8);
}

// The end of the quarry road read from the cab well before it: yellow bars across the road to
// slow for the junction, a sign of the left turn, a stop line at the highway's edge, and a wall
// along the far verge, so a truck that comes down too fast stops there instead of crossing into
// the fields.
void junction(GameObject* root) {
  const float edge = kHighwayZ + kHighwayHalfWidth;
  prefab::slowBars(root, {kAccessX, 0, edge + 14}, 180, 8, 6, 4);
  prefab::stopLine(root, {kAccessX, 0, edge + 1.2f}, 180, 7.6f);
  prefab::turnAheadSign(root, {kAccessX - 5.4f, 0, edge + 30}, 0, /*right=*/false);
  // A concrete wall with a striped barrier along its face: tall enough to stop a truck's body.
  const Vec3 wall{kAccessX - 4, 0, kHighwayZ - kHighwayHalfWidth - 1.4f};
  prefab::solid(root, "JunctionWall", eng::Primitive::Box, wall + Vec3{0, 1.0f, -0.5f}, {22, 2.0f, 0.8f},
                prefab::textured(eng::TextureKind::Concrete, {8, 1}, Color::hex(0xc9c4b8)));
  prefab::barrier(root, "JunctionBarrier", wall, 22);
}

// The way is east, to the driver's left where the quarry road meets the highway: a first-time
// driver otherwise turns right, away from the site. The board stands left of the junction, where
// the truck does not hide it; arrows keep them east and turn them off.
// A round blue board on a post at `pos`, its front facing along `yaw`, with a white arrow down to
// the driver's right: keep to the right-hand lane.
void keepRightSign(GameObject* parent, Vec3 pos, float yaw) {
  GameObject* o = GameObject::create("KeepRightSign", parent);
  o->transform().setPosition(pos);
  o->transform().setLocalEulerAngles({0, yaw, 0});
  const auto blue = prefab::paint(Color::hex(0x1f5fb4)), white = prefab::paint(Color::hex(0xf4f4f0));
  prefab::part(o, "Post", eng::Primitive::Cylinder, {0, 1.2f, -0.08f}, {0.12f, 2.4f, 0.12f},
               prefab::paint(Color::hex(0x8a9096)));
  prefab::part(o, "Disc", eng::Primitive::Cylinder, {0, 2.9f, 0}, {1.8f, 0.06f, 1.8f}, blue, {90, 0, 0});
  // Seen from the front the board's right is its -X: the arrow runs from upper left to lower right.
  prefab::part(o, "ArrowStem", eng::Primitive::Box, {-0.05f, 2.95f, 0.05f}, {0.22f, 1.0f, 0.02f}, white, {0, 0, -45});
  prefab::part(o, "ArrowFoot", eng::Primitive::Box, {-0.2f, 2.5f, 0.05f}, {0.55f, 0.2f, 0.02f}, white);
  prefab::part(o, "ArrowSide", eng::Primitive::Box, {-0.45f, 2.75f, 0.05f}, {0.2f, 0.55f, 0.02f}, white);
}

void directions(GameObject* root) {
  const float southLane = kHighwayZ - kLaneOffset, southVerge = kHighwayZ - kHighwayHalfWidth - 2.5f;
  // The lane to join is the far one, eastbound: arrows on it point east from the junction's
  // mouth on, arrows on the near lane point back west at the driver, and past the junction a
  // keep-right board stands on the far verge.
  const float northLane = kHighwayZ + kLaneOffset;
  for (float dx : {6.0f, 22.0f}) {
    prefab::roadArrow(root, {kAccessX + dx, 0, southLane}, 90, prefab::Lane::Straight);
    prefab::roadArrow(root, {kAccessX + dx + 8, 0, northLane}, -90, prefab::Lane::Straight);
  }
  keepRightSign(root, {kAccessX + 14, 0, southVerge}, -90);
  prefab::roadArrow(root, {kAccessX, 0, 234}, 180, prefab::Lane::Left);
  prefab::chevronBoard(root, {kAccessX + 9, 0, southVerge}, 0, /*pointsRight=*/false);
  for (float x : {0.0f, 50.0f}) prefab::roadArrow(root, {x, 0, southLane}, 90, prefab::Lane::Straight);
  prefab::roadArrow(root, {kSiteX - 22, 0, southLane}, 90, prefab::Lane::Right);
  // Slow for the turn off, and a wide mouth to the site road, so a truck turning from speed keeps
  // to hard ground instead of the verge.
  prefab::slowBars(root, {kSiteX - 7, 0, southLane}, 90, kLaneOffset * 2 - 0.4f, 5, 3);
  prefab::road(root, "TurnOffApron", {kSiteX, 0, kHighwayZ - kHighwayHalfWidth + 0.5f}, {kSiteX, 0, 186}, 16,
               eng::TextureKind::Asphalt, 0.015f);
  prefab::chevronBoard(root, {kSiteX + 10, 0, southVerge}, -90, /*pointsRight=*/true);
}

void site(GameObject* root) {
  prefab::road(root, "SiteRoad", {kSiteX, 0, kHighwayZ - kHighwayHalfWidth + 0.5f}, {kSiteX, 0, 116}, 8);
  prefab::ground(root, "SiteYard", {kSiteX, 0.006f, 106}, {44, 30}, eng::TextureKind::Dirt, 8);
  GameObject* bay = prefab::parkingBay(root, kBayName, kBay, {4.6f, 10}, 180);
  bay->addComponent<FinishTag>();
  prefab::barrier(root, "BayEnd", {kSiteX, 0, 98}, 6);
  // The side walls stand back from the lines and stop short of the mouth, and cones from the
  // road's end lead into it, so a truck a little off the line still finds its way in.
  for (float side : {-1.0f, 1.0f}) {
    prefab::barrier(root, side < 0 ? "BayLeft" : "BayRight", {kSiteX + side * 3.6f, 0, 102}, 7, 90);
    for (int i = 0; i < 3; ++i) prefab::cone(root, {kSiteX + side * (3.8f + float(i) * 0.5f), 0, 108.5f + float(i) * 2.5f});
  }
  // The office stands back in the yard's far corner, behind the bay's closed end, where it cannot
  // be taken for the way in; an arrow on the road's last metres points straight into the bay.
  prefab::shed(root, "SiteOffice", {kSiteX - 15, 0, 93}, {8, 3.5f, 5}, Color::hex(0xe8e2d0));
  prefab::roadArrow(root, {kSiteX, 0, 121}, 180, prefab::Lane::Straight);
  const Color stack[] = {Color::hex(0x2f6fb0), Color::hex(0xc23b2e)};
  for (int i = 0; i < 2; ++i)
    prefab::solid(root, "Container", eng::Primitive::Box, {kSiteX + 14, 1.3f, 99.0f + float(i) * 7}, {2.6f, 2.6f, 6},
                  prefab::paint(stack[i]));
  for (int i = 0; i < 6; ++i) prefab::cone(root, {kSiteX + 4.6f, 0, 180.0f - float(i) * 12});
}

void build(GameObject* root) {
  quarry(root);
  junction(root);
  site(root);
  directions(root);
  traffic(root);
  noticePlate(root);
  root->addComponent<JunctionView>();
  prefab::dumpTruck(root, "DumpTruck", {kAccessX, 0, 292}, 180);
  trafficHud(root, "Level10HUD", "Highway ahead. Wait for a gap in the traffic before you pull out.");
}

}  // namespace

LevelRow level10() {
  return {.number = 10,
          .title = "Highway run",
          .help = "Take the highway through the traffic to the site and park.",
          .machine = Machine::DumpTruck,
          .timeLimit = 220,
          .helpPanel = 10,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Shown,
          .health2 = Show::Hidden,
          .mood = SiteMood::Haze,
          .build = build,
          // Down the quarry road, a gap in the traffic, east with it, then south to the site.
          .route = {{.position = {kAccessX, 0, 268}, .speedKmh = 25},
                    {.position = {kAccessX, 0, 236}, .speedKmh = 15},
                    {.position = {kAccessX, 0, 224}, .speedKmh = 10, .gap = 55},
                    {.position = {-31, 0, 208}, .speedKmh = 14},
                    {.position = {-8, 0, kEastLaneZ}, .speedKmh = 24},
                    {.position = {kSiteX - 20, 0, kEastLaneZ}, .speedKmh = 28},
                    {.position = {118, 0, 202}, .speedKmh = 14},
                    {.position = {kSiteX, 0, 190}, .speedKmh = 16},
                    {.position = {kSiteX, 0, 140}, .speedKmh = 25},
                    {.position = {kSiteX, 0, 116}, .speedKmh = 12},
                    {.position = kBay, .speedKmh = 8}},
          .goals = {kBayName}};
}
