// Level 12: leave the highway for the pipe yard, drive down its lane between the pipe stacks and
// stop under the tower crane's hook; the crane lifts the pipes off the truck and the level ends.
#include "engine/core/object.h"
#include "src/level/bays.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/crane.h"
#include "src/scenes/prefabs/pipe_truck.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"

using eng::Vec3;

namespace {

// The crane's bay, where the truck stops heading south under the hook, at the foot of the yard
// lane that runs straight in from the highway between the pipe stacks.
constexpr Vec3 kBay{268, 0, 176};
constexpr float kMouthZ = 201;  // the lane's wide mouth, just off the highway's south edge
constexpr const char* kBayName = "CraneBay";

void build(eng::GameObject* root) {
  prefab::ground(root, "PipeYard", {258, 0.006f, 184}, {44, 40}, eng::TextureKind::Concrete, 6);
  // The crane's hook hangs over the bay at its working heading; the truck stops there heading
  // south, its pipes under the hook.
  const Vec3 hook = kBay + Vec3{0, 0, prefab::kPipeLoadBehind};
  prefab::TowerCrane crane = prefab::towerCrane(root, "TowerCrane", hook - Vec3{7, 0, 12.124f}, prefab::kPipeLoadHeight);
  prefab::parkingBay(root, kBayName, kBay, {4.6f, 10.5f}, 180)->addComponent<PipesAniamation>()->CranesAnimation =
      crane.root;
  prefab::barrier(root, "BayEnd", kBay + Vec3{0, 0, -6.2f}, 6);

  // The lane: one straight run from the highway to the crane, its mouth twice the lane's width
  // so the long truck swings in without a shunt; the stacks either side are its walls.
  prefab::road(root, "YardMouth", {kBay.x, 0, 204}, {kBay.x, 0, kMouthZ - 1}, 15, eng::TextureKind::Gravel, 0.021f);
  prefab::road(root, "YardLane", {kBay.x, 0, kMouthZ}, {kBay.x, 0, 170}, 8, eng::TextureKind::Gravel, 0.022f);
  prefab::pipeStack(root, {243, 0, 186}, 0, 14);
  prefab::pipeStack(root, {257, 0, 185}, 0, 12);
  prefab::pipeStack(root, {277, 0, 184}, 0, 16);
  prefab::pipeStack(root, {252, 0, 198}, 90, 12);
  prefab::pipeStack(root, {284, 0, 198}, 90, 6);
  // Two arrows: at highway speed one alone flashes past before the turn; the second sits just
  // before the mouth.
  for (float x : {232.0f, 252.0f}) prefab::roadArrow(root, {x, 0, 210}, 90, prefab::Lane::Right);
  prefab::parkSign(root, {kBay.x + 4.5f, 0, kBay.z - 3}, 0);
  prefab::banksman(root, {262.5f, 0, 182}, {262.5f, 0, 172});

  prefab::PipeTruck truck = prefab::pipeTruck(root, "PipeTruck", {190, 0, 210}, 90);
  crane.swap->from = truck.pipes;
}

}  // namespace

LevelRow level12() {
  return {.number = 12,
          .title = "Crane lift",
          .help = "Park under the crane so it can lift the pipes off.",
          .machine = Machine::PipeTruck,
          .timeLimit = 220,
          .helpPanel = 10,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Shown,
          .health2 = Show::Hidden,
          .mood = SiteMood::Noon,
          .build = build,
          .route = {{.position = {230, 0, 210}, .speedKmh = 30},
                    {.position = {256, 0, 208.5f}, .speedKmh = 14},
                    {.position = {kBay.x, 0, kMouthZ}, .speedKmh = 10},
                    {.position = {kBay.x, 0, 188}, .speedKmh = 12},
                    {.position = {kBay.x, 0, 183}, .speedKmh = 8},
                    {.position = kBay, .speedKmh = 6}},
          .goals = {kBayName}};
}
