// Level 2: roll the fresh road section to its end with the road roller; the ditches beside it
// fail the level.
#include "engine/core/object.h"
#include "src/level/bays.h"
#include "src/level/health.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::Vec3;

namespace {

// Nearly every position below derives from these three, so the section moves or stretches as one;
// the cone count in build() is fixed and does not follow its length.
constexpr float x = 40, start = -60, end = 40;  // the fresh section runs north along x
constexpr const char* kEndName = "SectionEnd";

void build(eng::GameObject* root) {
  prefab::road(root, "OldRoad", {x, 0, start - 30}, {x, 0, start}, 7);
  prefab::road(root, "FreshAsphalt", {x, 0, start}, {x, 0, end}, 6, eng::TextureKind::Asphalt, 0.03f);
  // Lies 5 mm above the y = 0.03 given for the asphalt, since coplanar surfaces would flicker.
  prefab::shape(root, "FreshSheen", eng::Primitive::Plane, {x, 0.035f, (start + end) / 2}, {5.6f, 1, end - start},
                prefab::paint(Color::hex(0x101010, 0.35f)));
  for (float side : {-1.0f, 1.0f}) {
    // With x = 40 the ditches centre on 33.5 and 46.5; 10 added to the length carries them 5 past
    // both ends of the section.
    float dx = x + side * 6.5f;
    prefab::shape(root, "Ditch", eng::Primitive::Plane, {dx, 0.02f, (start + end) / 2}, {4, 1, end - start + 10},
                  prefab::textured(eng::TextureKind::Dirt, {1, 12}, Color::hex(0x6b5a45)));
    prefab::shape(root, "DitchWater", eng::Primitive::Plane, {dx, 0.025f, (start + end) / 2}, {1.6f, 1, end - start + 10},
                  prefab::paint(Color::hex(0x3a5f6e)));
    // Slightly narrower than the 4-wide dirt: the zone begins 4.75 from the centreline, the dirt
    // at 4.5, so just touching the ditch's edge does not fail the level.
    prefab::triggerZone(root, "DitchZone", {dx, 0, (start + end) / 2}, {3.5f, 2, end - start + 10})
        ->addComponent<Playerfail>();
    // Twelve cones a side, from z = -56 to z = 32, standing between the road's edge at 3 and the
    // ditch's at 4.5.
    for (int i = 0; i < 12; ++i) prefab::cone(root, {x + side * 3.6f, 0, start + 4 + float(i) * 8});
  }
  prefab::solid(root, "Paver", eng::Primitive::Box, {x, 1.2f, end + 8}, {3.4f, 2.4f, 5}, prefab::paint(Color::hex(0xf2b01e)));
  // Spans z = 35 to 39, inside the section's end; level2() lists the same name as its goal.
  prefab::triggerZone(root, kEndName, {x, 0, end - 3}, {6, 3, 4})->addComponent<RoadRollerFinish>();
  for (float z : {start - 20, start - 8}) prefab::roadArrow(root, {x, 0, z}, 0, prefab::Lane::Straight);
  prefab::roadRoller(root, "RoadRoller", {x, 0, start - 6}, 0);
}

}  // namespace

LevelRow level2() {
  return {.number = 2,
          .title = "Fresh asphalt",
          .help = "Roll the fresh asphalt all the way to the end of the section. Keep out of the ditches!",
          .machine = Machine::Roller,
          .timeLimit = 180,
          .helpPanel = 2,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Unchanged,
          .health2 = Show::Hidden,
          .mood = SiteMood::Noon,
          .build = build,
          .route = {{.position = {x, 0, start + 10}, .speedKmh = 12}, {.position = {x, 0, end}, .speedKmh = 12}},
          .goals = {kEndName}};
}
