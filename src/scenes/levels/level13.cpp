// Level 13: take the road roller off the highway down the prepared bed of a new road; each
// section of fresh asphalt appears under the roller as it comes to it, the road's markings as it
// rolls on, and the end of the road completes the level.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "src/level/bays.h"
#include "src/machines/activation_triggers.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/site_workers.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kWidth = 7;
constexpr float kSection = 11;  // metres of road each zone lays
constexpr float kStartX = -92;  // the roller starts on the highway where the new road leaves it
constexpr const char* kEndName = "RoadEnd";

// The new road's centre line, from the highway's south edge to where it ends.
const std::vector<Vec3>& centreLine() {
  static const std::vector<Vec3> line = {{-92, 0, kHighwayZ - kHighwayHalfWidth}, {-92, 0, 160}, {-80, 0, 130},
                                         {-72, 0, 98}};
  return line;
}

// Points every `step` metres along the centre line, its last point included.
std::vector<Vec3> stations(float step) {
  const auto& line = centreLine();
  std::vector<Vec3> out;
  float into = 0;  // metres into the current segment of the next station
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    Vec3 d = line[i + 1] - line[i];
    float length = d.length();
    for (; into < length; into += step) out.push_back(line[i] + d * (into / length));
    into -= length;
  }
  out.push_back(line.back());
  return out;
}

float yawOf(Vec3 from, Vec3 to) { return std::atan2(to.x - from.x, to.z - from.z) * eng::kRad2Deg; }

// The prepared bed the whole way, gravel between kerbs.
void bed(GameObject* root) {
  const auto& line = centreLine();
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    Vec3 d = (line[i + 1] - line[i]).normalized();
    prefab::road(root, "RoadBed", line[i] - d * 2, line[i + 1] + d * 2, kWidth + 1.5f, eng::TextureKind::Gravel, 0.018f);
  }
}

// One section: fresh asphalt from `a` to `b`, the zone at its start that lays it, and halfway
// along the zone that paints its markings.
void section(GameObject* root, int n, Vec3 a, Vec3 b) {
  float yaw = yawOf(a, b);
  std::string id = std::to_string(n);
  GameObject* asphalt = prefab::road(root, "Section" + id, a, b, kWidth, eng::TextureKind::Asphalt, 0.03f);
  asphalt->setActive(false);
  GameObject* lay = prefab::markedZone(root, "LayZone" + id, a, {kWidth, 3, 3}, yaw, Color::hex(0xff8a1c));
  prefab::flashOnPlay(lay, Color::hex(0xffe08a));
  lay->addComponent<RoadActiveAnim>()->roadanim = asphalt;

  GameObject* markings = prefab::road(root, "Markings" + id, a, b, kWidth, eng::TextureKind::RoadMarkings, 0.035f);
  markings->setActive(false);
  Vec3 mid = (a + b) * 0.5f;
  prefab::triggerZone(root, "PaintZone" + id, mid, {kWidth, 3, 2}, yaw)->addComponent<PlayerEnterMeshActivate>()->roadanim =
      markings;
}

void build(GameObject* root) {
  bed(root);
  std::vector<Vec3> at = stations(kSection);
  for (size_t i = 0; i + 1 < at.size(); ++i) section(root, int(i) + 1, at[i], at[i + 1]);
  Vec3 end = centreLine().back(), last = at[at.size() - 2];
  float yaw = yawOf(last, end);
  Vec3 ahead = (end - last).normalized();
  prefab::triggerZone(root, kEndName, end - ahead * 2, {kWidth, 3, 4}, yaw)->addComponent<RoadRollerFinish>();
  prefab::barrier(root, "RoadEndBarrier", end + ahead * 3, kWidth + 2, yaw);
  for (int i = 0; i < 8; ++i) prefab::cone(root, {-97.5f, 0, 198.0f - float(i) * 5});
  prefab::siteWorker(root, "Foreman", {-98, 0, 186}, {-98, 0, 166}, 1.1f, Color::hex(0xff7a1a));
  prefab::shed(root, "SiteCabin", {-60, 0, 120}, {6, 3, 3.5f}, Color::hex(0xe8e2d0), 90);
  prefab::roadRoller(root, "RoadRoller", {kStartX, 0, kHighwayZ}, 180);
}

}  // namespace

LevelRow level13() {
  return {.number = 13,
          .title = "Fresh road",
          .help = "Roll the new road as its sections appear under you.",
          .machine = Machine::Roller,
          .timeLimit = 200,
          .helpPanel = 10,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Shown,
          .health2 = Show::Hidden,
          .mood = SiteMood::Morning,
          .build = build,
          // Off the highway and down the new road's bed, round its bend, to the end.
          .route = {{.position = {kStartX, 0, 196}, .speedKmh = 12},
                    {.position = {kStartX, 0, 162}, .speedKmh = 13},
                    {.position = {-80, 0, 130}, .speedKmh = 13},
                    {.position = {-73.8f, 0, 104}, .speedKmh = 12},
                    {.position = {-72.6f, 0, 100}, .speedKmh = 6}},
          .goals = {kEndName}};
}
