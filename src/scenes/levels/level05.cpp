// Level 5: drive the asphalt paver onto the prepared road bed; the zone at its start tips the
// paver's body and starts the hot strip growing behind it, and the mix sets a minute later, so
// the end of the bed must be reached before then.
#include "engine/core/object.h"
#include "src/level/bays.h"
#include "src/level/task_progress.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_machines.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/site_workers.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kX = -20;                   // the road bed runs north along x = kX
constexpr float kStripStart = -40, kStripEnd = 42, kStripWidth = 4.4f;
constexpr float kLayingSpeed = 2.5f;        // m/s, the paver's pace at work
constexpr const char* kEndName = "AsphaltEnd";

// The prepared bed between kerbs, cones along it and the works around.
void roadBed(GameObject* root) {
  prefab::road(root, "RoadBed", {kX, 0, kStripStart - 14}, {kX, 0, kStripEnd + 10}, 6, eng::TextureKind::Gravel, 0.02f);
  for (float side : {-1.0f, 1.0f}) {
    prefab::shape(root, "Kerb", eng::Primitive::Box, {kX + side * 3.15f, 0.1f, (kStripStart + kStripEnd) / 2 - 2},
                  {0.3f, 0.2f, kStripEnd - kStripStart + 20}, prefab::textured(eng::TextureKind::Concrete));
    for (int i = 0; i < 11; ++i) prefab::cone(root, {kX + side * 4.2f, 0, kStripStart - 6 + float(i) * 9});
  }
  prefab::shed(root, "SiteCabin", {kX - 11, 0, -20}, {6, 3, 3.5f}, Color::hex(0xe8e2d0), 90);
  prefab::solid(root, "MixTruck", eng::Primitive::RoundedBox, {kX + 10, 1.4f, 30}, {2.5f, 2.8f, 7},
                prefab::paint(Color::hex(0xd9901a)));
  prefab::shape(root, "Gravel", eng::Primitive::Sphere, {kX + 12, 0, -28}, {9, 3.5f, 7},
                prefab::textured(eng::TextureKind::Gravel, {2, 2}, Color::hex(0x9b948a)));
  prefab::siteWorker(root, "Foreman", {kX + 5.5f, 0, 20}, {kX + 5.5f, 0, -10}, 1.2f, Color::hex(0xff7a1a));
  prefab::siteWorker(root, "Flagger", {kX - 5.2f, 0, 40}, {kX - 5.2f, 0, 26}, 1.0f, Color::hex(0xd7e81f));
}

void build(GameObject* root) {
  roadBed(root);
  prefab::HotStrip hot =
      prefab::hotStrip(root, {kX, 0, kStripStart}, 0, kStripEnd - kStripStart, kStripWidth, kLayingSpeed);
  prefab::Paver paver = prefab::asphaltPaver(root, "AsphaltPaver", {kX, 0, kStripStart - 12}, 0);
  // Where the bed begins, the zone that starts the work.
  prefab::asphaltStart(root, {kX, 0, kStripStart + 6}, 0, paver, hot);
  auto* end = prefab::markedZone(root, kEndName, {kX, 0, kStripEnd + 2}, {6, 3, 4}, 0, Color::hex(0x43c45f))
                  ->addComponent<Level5To10finishScript>();
  // The strip is laid as far as the paver has come along the bed.
  auto* progress = root->addComponent<TaskProgress>();
  progress->caption = "Asphalt laid";
  progress->icon = TaskProgress::Icon::Paving;
  progress->measure = courseProgress({kX, 0, kStripStart}, end);
}

}  // namespace

LevelRow level5() {
  return {.number = 5,
          .title = "Hot mix",
          .help = "Lay the asphalt strip and reach the end before the hot mix sets.",
          .machine = Machine::AsphaltPaver,
          .timeLimit = 180,
          .helpPanel = 5,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Hidden,
          .health2 = Show::Shown,
          .mood = SiteMood::Haze,
          .build = build,
          // Through the start zone at the paver's laying pace, straight down the bed to its end.
          .route = {{.position = {kX, 0, kStripStart + 4}, .speedKmh = 9},
                    {.position = {kX, 0, 0}, .speedKmh = 9},
                    {.position = {kX, 0, kStripEnd - 2}, .speedKmh = 9}},
          .goals = {kEndName}};
}
