// Level 6: take the dozer up the yard road into the quarry, through the pass between the rocks,
// and push into the loose boulder: the dozer lifts it in its bucket and drops it on the heap.
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "src/machines/dozer_pickup.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/dozer.h"
#include "src/scenes/prefabs/machine_controls.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

constexpr Vec3 kStone{-93, 0, 96.5f};  // the loose boulder the dozer lifts
constexpr const char* kStoneName = "Boulder";
constexpr float kApproachX = -80;  // the quarry road, up to the pass

void build(eng::GameObject* root) {
  prefab::ground(root, "Quarry", {-86, 0.006f, 92}, {44, 44}, eng::TextureKind::Gravel, 7);
  // The pass: fixed rocks on both sides of a bend to the left, the inner ones well back, so a
  // dozer that heads straight for the beacon instead of round the bend runs into none of them.
  const Vec3 rocks[] = {{-74, 0, 76}, {-73, 0, 84}, {-77, 0, 91},  {-83, 0, 98},  {-96, 0, 71},
                        {-98, 0, 79}, {-99, 0, 86}, {-101, 0, 95}, {-86, 0, 106}, {-102, 0, 104}};
  for (int i = 0; i < 10; ++i) {
    float size = 2.6f + float(i % 3) * 0.6f;
    prefab::boulder(root, "Rock", rocks[i], size, false);
  }
  // The bend arrow at the road's end, where the pass opens: painted earlier it turns players into
  // the first rock.
  prefab::roadArrow(root, {kApproachX, 0, 66}, 0, prefab::Lane::Left);
  prefab::chevronBoard(root, {-79, 0, 80.5f}, 210, /*pointsRight=*/false);

  // The loose boulder, and the heap beyond it where the dozer drops it.
  prefab::boulder(root, kStoneName, kStone, 1.5f, true);
  const Vec3 heap{-94, 0, 104};
  prefab::shape(root, "Heap", eng::Primitive::Sphere, heap, {7, 3.6f, 6},
                prefab::textured(eng::TextureKind::Dirt, {2, 2}, Color::hex(0x8a6a48)));
  eng::GameObject* dropped = prefab::boulder(root, "DroppedBoulder", heap + Vec3{0, 1.45f, -0.6f}, 1.5f, false);
  dropped->getComponent<eng::BoxCollider>()->setEnabled(false);

  prefab::Dozer d = prefab::dozer(root, "Dozer", {kApproachX, 0, 26}, 0);
  d.pickup->inelementground = dropped;
  prefab::armSlider(prefab::levelCanvas(root, "DozerUI"), d.bucketArm, -30, 30);
}

}  // namespace

LevelRow level6() {
  return {.number = 6,
          .title = "Boulder lift",
          .help = "Drive into the small boulder under the beacon: the bucket lifts it and drops it on the heap.",
          .machine = Machine::Dozer,
          .timeLimit = 200,
          .helpPanel = 6,
          .newRoads = Show::Shown,
          .tharRoad = Show::Hidden,
          .health2 = Show::Hidden,
          .mood = SiteMood::Morning,
          .build = build,
          .route = {{.position = {kApproachX, 0, 60}, .speedKmh = 12},
                    {.position = {kApproachX, 0, 72}, .speedKmh = 10},
                    {.position = {-84, 0, 80}, .speedKmh = 9},
                    {.position = {-90, 0, 87}, .speedKmh = 9},
                    {.position = kStone, .speedKmh = 6}},
          .goals = {kStoneName}};
}
