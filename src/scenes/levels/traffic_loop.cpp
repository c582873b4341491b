// Traffic round a road: the loop of waypoints, the cars spread round it, and the traffic
// levels' HUD.
#include <cmath>

#include "engine/core/object.h"
#include "src/level/health.h"
#include "src/machines/obstacles.h"
#include "src/machines/traffic.h"
#include "src/scenes/hud/level_panels.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/machine_controls.h"

using eng::GameObject;
using eng::Vec3;

namespace {

// A point `s` metres round the closed loop: where, facing which way, and the waypoint ahead.
struct OnLoop {
  Vec3 position;
  // In degrees: 0 faces +z and 90 faces +x.
  float yaw;
  int next;
};

// Walks the edges, taking each length off `s` until the rest fits on one. On a square with 10 m
// sides, s = 25 loses 10 twice and lands 5 m along the third edge, with next = 3. Neighbouring
// points must differ, since the direction is divided by the edge's length.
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

// The modulo adds the edge from the last point back to the first, so this matches the lap
// alongLoop walks.
float loopLength(const std::vector<Vec3>& loop) {
  float total = 0;
  for (size_t i = 0; i < loop.size(); ++i) total += (loop[(i + 1) % loop.size()] - loop[i]).length();
  return total;
}

}  // namespace

// Runs east along the south lane, turns, and comes back west along the north lane. The turn points
// sit at fixed offsets from `z`, whatever `laneOffset` is.
std::vector<Vec3> twoWayLoop(float west, float east, float z, float laneOffset) {
  const float south = z - laneOffset, north = z + laneOffset;
  std::vector<Vec3> pts;
  for (float x = west; x <= east; x += 29) pts.push_back({x, 0, south});
  for (Vec3 turn : {Vec3{16, 0, -6}, Vec3{26, 0, 0}, Vec3{16, 0, 7}}) pts.push_back({east + turn.x, 0, z + turn.z});
  for (float x = east; x >= west; x -= 29) pts.push_back({x, 0, north});
  // Subtracting turn.x mirrors the bulge, so this turn swings out beyond the west end.
  for (Vec3 turn : {Vec3{16, 0, 6}, Vec3{26, 0, 0}, Vec3{16, 0, -7}}) pts.push_back({west - turn.x, 0, z + turn.z});
  return pts;
}

void trafficOnLoop(GameObject* root, const std::vector<Vec3>& loop, std::span<const TrafficCar> cars, float first) {
  GameObject* route = GameObject::create("TrafficWaypoints", root);
  route->addComponent<WayPointRendereroff>();
  for (Vec3 p : loop) GameObject::create("Waypoint", route)->transform().setPosition(p);
  const float length = loopLength(loop);
  for (size_t i = 0; i < cars.size(); ++i) {
    // `along` is a fraction of a lap and `first` a shift in metres. With a 400 m lap, first = 30
    // and along = 0.95 give 410, which wraps to 10. The waypoints above were created in loop
    // order, so at.next counts the same in both.
    OnLoop at = alongLoop(loop, std::fmod(first + length * cars[i].along, length));
    GameObject* body = prefab::trafficCar(root, "TrafficCar" + std::to_string(i + 1), cars[i].shape,
                                          eng::Color::hex(cars[i].paint), at.position, at.yaw, route, at.next);
    if (cars[i].dressed) cars[i].dressed(body);
  }
}

void trafficHud(GameObject* root, const std::string& name, const std::string& warning, CardSide side) {
  GameObject* hud = prefab::levelCanvas(root, name);
  buildHealthBar(hud, hud->addComponent<playerHealthbar>());
  // The zone must already be under `root` when the HUD is built.
  eng::Transform* zone = root->transform().find("WarningZone");
  assert(zone && "a traffic level warns of its traffic");
  buildWarningPanel(hud, zone->gameObject().getComponent<WarningScript>(), warning, side);
}
