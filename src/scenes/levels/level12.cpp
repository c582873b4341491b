// Level 12: leave the highway for the pipe yard, wind between the pipe stacks and stop under
// the tower crane's hook; the crane lifts the pipes off the truck and the level ends.
#include "engine/core/object.h"
#include "src/level/bays.h"
#include "src/scenes/prefabs/crane.h"
#include "src/scenes/prefabs/pipe_truck.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"

using eng::Color;
using eng::Vec3;

void buildLevel12(eng::GameObject* root) {
  prefab::ground(root, "PipeYard", {258, 0.006f, 184}, {44, 40}, eng::TextureKind::Concrete, 6);
  // The crane's hook hangs over the bay at its working heading; the truck stops there heading
  // south, its pipes under the hook.
  const Vec3 bay{268, 0, 176};
  const Vec3 hook = bay + Vec3{0, 0, prefab::kPipeLoadBehind};
  prefab::TowerCrane crane = prefab::towerCrane(root, "TowerCrane", hook - Vec3{7, 0, 12.124f}, prefab::kPipeLoadHeight);
  prefab::parkingBay(root, "CraneBay", bay, {4.6f, 10.5f}, 180)->addComponent<PipesAniamation>()->CranesAnimation =
      crane.root;
  prefab::barrier(root, "BayEnd", bay + Vec3{0, 0, -6.2f}, 6);

  // The lane: in through the gate, a jog to the left between the stacks, then down to the crane.
  prefab::road(root, "YardLane", {250, 0, 204}, {250, 0, 194}, 7, eng::TextureKind::Gravel, 0.022f);
  prefab::road(root, "YardJog", {248, 0, 194}, {271, 0, 194}, 7, eng::TextureKind::Gravel, 0.021f);
  prefab::road(root, "CraneLane", {268, 0, 197}, {268, 0, 170}, 7, eng::TextureKind::Gravel, 0.022f);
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
