// Level 12: leave the highway for the pipe yard, wind between the pipe stacks and stop under
// the tower crane's hook; the crane lifts the pipes off the truck and the level ends.
#include "engine/core/object.h"
#include "src/level/bays.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/crane.h"
#include "src/scenes/prefabs/pipe_truck.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"

using eng::Color;
using eng::Vec3;

namespace {

// The crane's bay, where the truck stops heading south under the hook, at the foot of the crane's
// lane; the yard lane comes in from the highway's gate and jogs across to it.
constexpr Vec3 kBay{268, 0, 176};
constexpr float kYardLaneX = 250, kJogZ = 194;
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

  // The lane: in through the gate, a jog to the left between the stacks, then down to the crane.
  prefab::road(root, "YardLane", {kYardLaneX, 0, 204}, {kYardLaneX, 0, kJogZ}, 7, eng::TextureKind::Gravel, 0.022f);
  prefab::road(root, "YardJog", {kYardLaneX - 2, 0, kJogZ}, {kBay.x + 3, 0, kJogZ}, 7, eng::TextureKind::Gravel,
               0.021f);
  prefab::road(root, "CraneLane", {kBay.x, 0, 197}, {kBay.x, 0, 170}, 7, eng::TextureKind::Gravel, 0.022f);
  prefab::pipeStack(root, {243, 0, 186}, 0, 14);
  prefab::pipeStack(root, {257, 0, 185}, 0, 12);
  prefab::pipeStack(root, {276, 0, 184}, 0, 16);
  prefab::pipeStack(root, {262, 0, 200.5f}, 90, 12);
  prefab::pipeStack(root, {277, 0, 199}, 90, 6);
  // Two arrows: at highway speed one alone flashes past before the gate.
  for (float x : {216.0f, 238.0f}) prefab::roadArrow(root, {x, 0, 210}, 90, prefab::Lane::Right);
  prefab::chevronBoard(root, {250, 0, 189.5f}, 0, /*pointsRight=*/false);
  prefab::chevronBoard(root, {272.5f, 0, 194}, -90, /*pointsRight=*/true);
  for (float x : {245.5f, 254.5f}) prefab::solid(root, "GatePost", eng::Primitive::Box, {x, 1.5f, 205}, {0.4f, 3, 0.4f},
                                                 prefab::paint(Color::hex(0xf3b51b)));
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
          .build = build,
          .route = {{.position = {230, 0, 210}, .speedKmh = 30},
                    {.position = {244, 0, 209}, .speedKmh = 14},
                    {.position = {kYardLaneX, 0, 202}, .speedKmh = 10},
                    {.position = {251, 0, 197}, .speedKmh = 10},
                    {.position = {260, 0, kJogZ}, .speedKmh = 12},
                    {.position = {267, 0, 190}, .speedKmh = 10},
                    {.position = {kBay.x, 0, 183}, .speedKmh = 8},
                    {.position = kBay, .speedKmh = 6}},
          .goals = {kBayName}};
}
