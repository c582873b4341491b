// Level 10: take the dump truck from the quarry down to the highway, wait for a gap in the
// traffic, join it eastwards and turn off south to park at the site.
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "src/level/bays.h"
#include "src/level/health.h"
#include "src/machines/obstacles.h"
#include "src/machines/traffic.h"
#include "src/scenes/hud/level_panels.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/prefabs/machine_controls.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/traffic_cars.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kAccessX = kNorthJunctions[0];  // the quarry road joins here
constexpr float kSiteX = 124;                   // the site road leaves south here

// The loop the traffic drives: east along the south lane, round the east pad, west along the
// north lane, round the west pad.
std::vector<Vec3> trafficLoop() {
  const float south = kHighwayZ - kLaneOffset, north = kHighwayZ + kLaneOffset, end = kHighwayEnd - 10;
  std::vector<Vec3> pts;
  for (float x = -end; x <= end; x += 29) pts.push_back({x, 0, south});
  for (Vec3 turn : {Vec3{16, 0, -6}, Vec3{26, 0, 0}, Vec3{16, 0, 7}}) pts.push_back({end + turn.x, 0, kHighwayZ + turn.z});
  for (float x = end; x >= -end; x -= 29) pts.push_back({x, 0, north});
  for (Vec3 turn : {Vec3{16, 0, 6}, Vec3{26, 0, 0}, Vec3{16, 0, -7}}) pts.push_back({-end - turn.x, 0, kHighwayZ + turn.z});
  return pts;
}

// A point `s` metres round the closed loop: where, facing which way, and the waypoint ahead.
struct OnLoop {
  Vec3 position;
  float yaw;
  int next;
};

OnLoop alongLoop(const std::vector<Vec3>& loop, float s) {
  for (size_t i = 0;; i = (i + 1) % loop.size()) {
    Vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
    float length = (b - a).length();
    if (s <= length) {
      Vec3 d = (b - a) / length;
      return {a + d * s, std::atan2(d.x, d.z) * eng::kRad2Deg, int((i + 1) % loop.size())};
    }
    s -= length;
  }
}

float loopLength(const std::vector<Vec3>& loop) {
  float total = 0;
  for (size_t i = 0; i < loop.size(); ++i) total += (loop[(i + 1) % loop.size()] - loop[i]).length();
  return total;
}

void traffic(GameObject* root) {
  GameObject* route = GameObject::create("TrafficWaypoints", root);
  route->addComponent<WayPointRendereroff>();
  std::vector<Vec3> loop = trafficLoop();
  for (Vec3 p : loop) GameObject::create("Waypoint", route)->transform().setPosition(p);
  using prefab::CarShape;
  const struct {
    CarShape shape;
    uint32_t paint;
  } cars[] = {{CarShape::Saloon, 0xc8352b}, {CarShape::Van, 0xeeeeea},    {CarShape::Hatchback, 0x2f6fb8},
              {CarShape::Pickup, 0x3f6b3a}, {CarShape::Saloon, 0x9aa1a8},  {CarShape::Hatchback, 0xe0b422},
              {CarShape::Van, 0x2d3f66},    {CarShape::Saloon, 0x1f1f22},  {CarShape::Pickup, 0xb0552a},
              {CarShape::Hatchback, 0x7a2f6e}};
  // In bunches round the loop, with gaps between them to pull out into.
  const float spread[] = {0, 0.05f, 0.11f, 0.3f, 0.36f, 0.52f, 0.63f, 0.69f, 0.82f, 0.88f};
  static_assert(std::size(spread) == std::size(cars));
  const float length = loopLength(loop), first = 70;
  for (size_t i = 0; i < std::size(cars); ++i) {
    OnLoop at = alongLoop(loop, std::fmod(first + length * spread[i], length));
    prefab::trafficCar(root, "TrafficCar" + std::to_string(i + 1), cars[i].shape, Color::hex(cars[i].paint), at.position,
                       at.yaw, route, at.next);
  }
}

void quarry(GameObject* root) {
  prefab::ground(root, "Quarry", {kAccessX, 0.006f, 292}, {56, 40}, eng::TextureKind::Gravel, 6);
  for (Vec3 p : {Vec3{kAccessX - 20, 0, 302}, Vec3{kAccessX + 19, 0, 300}, Vec3{kAccessX + 4, 0, 312}})
    prefab::shape(root, "StonePile", eng::Primitive::Sphere, p, {14, 6, 10},
                  prefab::textured(eng::TextureKind::Gravel, {2, 2}, Color::hex(0xa59b8e)));
  prefab::shed(root, "WeighHouse", {kAccessX + 14, 0, 281}, {6, 3.2f, 4}, Color::hex(0xd8d2c0));
  prefab::road(root, "QuarryRoad", {kAccessX, 0, 300}, {kAccessX, 0, kHighwayZ + kHighwayHalfWidth - 0.5f}, 8);
  // Before the highway a zone shows the warning.
  GameObject* warn = prefab::triggerZone(root, "WarningZone", {kAccessX, 0, 252}, {8, 3, 4});
  warn->addComponent<WarningScript>();
  for (float side : {-1.0f, 1.0f})
    prefab::solid(root, "WarningSign", eng::Primitive::Box, {kAccessX + side * 5.2f, 1.4f, 252}, {0.15f, 1.2f, 1.2f},
                  prefab::textured(eng::TextureKind::HazardStripes, {1, 1}));
}

// The way is east, to the driver's left where the quarry road meets the highway: a first-time
// driver otherwise turns right, away from the site. The board stands left of the junction, where
// the truck does not hide it; arrows keep them east and turn them off.
void directions(GameObject* root) {
  const float southLane = kHighwayZ - kLaneOffset, southVerge = kHighwayZ - kHighwayHalfWidth - 2.5f;
  prefab::roadArrow(root, {kAccessX, 0, 234}, 180, prefab::Lane::Left);
  prefab::chevronBoard(root, {kAccessX + 9, 0, southVerge}, 0, /*pointsRight=*/false);
  for (float x : {0.0f, 50.0f}) prefab::roadArrow(root, {x, 0, southLane}, 90, prefab::Lane::Straight);
  prefab::roadArrow(root, {kSiteX - 22, 0, southLane}, 90, prefab::Lane::Right);
  prefab::chevronBoard(root, {kSiteX + 10, 0, southVerge}, -90, /*pointsRight=*/true);
}

void site(GameObject* root) {
  prefab::road(root, "SiteRoad", {kSiteX, 0, kHighwayZ - kHighwayHalfWidth + 0.5f}, {kSiteX, 0, 116}, 8);
  prefab::ground(root, "SiteYard", {kSiteX, 0.006f, 106}, {44, 30}, eng::TextureKind::Dirt, 8);
  GameObject* bay = prefab::parkingBay(root, "Bay", {kSiteX, 0, 104}, {4.6f, 10}, 0);
  bay->addComponent<FinishTag>();
  prefab::barrier(root, "BayEnd", {kSiteX, 0, 98}, 6);
  prefab::barrier(root, "BayLeft", {kSiteX - 3.3f, 0, 104}, 10, 90);
  prefab::barrier(root, "BayRight", {kSiteX + 3.3f, 0, 104}, 10, 90);
  prefab::shed(root, "SiteOffice", {kSiteX - 15, 0, 104}, {8, 3.5f, 5}, Color::hex(0xe8e2d0), 90);
  const Color stack[] = {Color::hex(0x2f6fb0), Color::hex(0xc23b2e)};
  for (int i = 0; i < 2; ++i)
    prefab::solid(root, "Container", eng::Primitive::Box, {kSiteX + 14, 1.3f, 99.0f + float(i) * 7}, {2.6f, 2.6f, 6},
                  prefab::paint(stack[i]));
  for (int i = 0; i < 6; ++i) prefab::cone(root, {kSiteX + 4.6f, 0, 180.0f - float(i) * 12});
}

}  // namespace

void buildLevel10(GameObject* root) {
  quarry(root);
  site(root);
  directions(root);
  traffic(root);
  prefab::dumpTruck(root, "DumpTruck", {kAccessX, 0, 292}, 180);
  // Crashes into the traffic empty this bar; the warning zone's panel shows over the HUD.
  GameObject* hud = prefab::levelCanvas(root, "Level10HUD");
  buildHealthBar(hud, hud->addComponent<playerHealthbar>());
  buildWarningPanel(hud, root->transform().find("WarningZone")->gameObject().getComponent<WarningScript>(),
                    "Highway ahead. Wait for a gap in the traffic before you pull out.");
}
