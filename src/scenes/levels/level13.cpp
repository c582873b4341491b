// Level 13: take the road roller off the highway down the prepared bed of a new road; each
// section of fresh asphalt appears under the roller as it comes to it, the road's markings as it
// rolls on; the bar counts the sections rolled, and the end of the road completes the level once
// every one of them is.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "src/level/bays.h"
#include "src/level/site_notice.h"
#include "src/level/task_progress.h"
#include "src/machines/activation_triggers.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/levels/notice_plate.h"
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
constexpr const char* kMissedText = "Missed a patch: roll it";

// The share of the sections whose asphalt has been laid, 0 to 1.
float rolledShare(const std::vector<GameObject*>& asphalt) {
  int laid = 0;
  for (const GameObject* a : asphalt) laid += a->activeSelf() ? 1 : 0;
  return asphalt.empty() ? 1.0f : float(laid) / float(asphalt.size());
}

// The road's end: it completes the level only once every section is rolled; a roller that
// skipped one (off the bed round a bend) is told to go back for it, each time it comes.
class RolledRoadEnd : public RoadRollerFinish {
 public:
  std::vector<GameObject*> asphalt;

  void OnTriggerEnter(eng::Collider& other) override {
    if (rolledShare(asphalt) < 1) {
      if (other.gameObject().compareTag("Player")) notice::post(kMissedText, 4, /*urgent=*/true);
      return;
    }
    RoadRollerFinish::OnTriggerEnter(other);
  }
};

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
// along the zone that paints its markings; returns the asphalt.
GameObject* section(GameObject* root, int n, Vec3 a, Vec3 b) {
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
  return asphalt;
}

void build(GameObject* root) {
  bed(root);
  std::vector<Vec3> at = stations(kSection);
  std::vector<GameObject*> asphalt;
  for (size_t i = 0; i + 1 < at.size(); ++i) asphalt.push_back(section(root, int(i) + 1, at[i], at[i + 1]));
  Vec3 end = centreLine().back(), last = at[at.size() - 2];
  float yaw = yawOf(last, end);
  Vec3 ahead = (end - last).normalized();
  // The end takes in the bed's shoulders as well, and the barrier beyond it is as wide: a roller
  // come along the verge arrives, not past the barrier's end onto the grass behind it.
  prefab::triggerZone(root, kEndName, end - ahead * 2.5f, {kWidth + 6, 3, 5}, yaw)
      ->addComponent<RolledRoadEnd>()
      ->asphalt = asphalt;
  // The bar fills section by section as the asphalt goes down under the roller.
  auto* progress = root->addComponent<TaskProgress>();
  progress->caption = "Road rolled";
  progress->icon = TaskProgress::Icon::Paving;
  progress->measure = [asphalt] { return rolledShare(asphalt); };
  noticePlate(root);
  prefab::barrier(root, "RoadEndBarrier", end + ahead * 3, kWidth + 8, yaw);
  for (int i = 0; i < 8; ++i) prefab::cone(root, {-97.5f, 0, 198.0f - float(i) * 5});
  prefab::siteWorker(root, "Foreman", {-98, 0, 186}, {-98, 0, 166}, 1.1f, Color::hex(0xff7a1a));
  prefab::shed(root, "SiteCabin", {-60, 0, 120}, {6, 3, 3.5f}, Color::hex(0xe8e2d0), 90);
  prefab::roadRoller(root, "RoadRoller", {kStartX, 0, kHighwayZ}, 180);
}

}  // namespace

LevelRow level13() {
  return {.number = 13,
          .title = "Fresh road",
          .help = "Roll every section of the new road as it appears, to the road's end.",
          .machine = Machine::Roller,
          .timeLimit = 200,
          .helpPanel = 10,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Shown,
          .health2 = Show::Shown,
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
