// The tower crane of the pipe yard: a lattice mast, a slewing jib that turns to its working
// heading as the level starts, a trolley and a hook on its cable, and the lift its animation
// player plays once the truck stands under the hook: down to the truck's pipes, up with them,
// round to the stack. A banksman walks his beat at its foot.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace prefab {

// Hides one load and shows another when the animation reaches its "TakePipes" event: the pipes
// leave the truck and hang from the hook.
class LoadSwap : public eng::Behaviour {
 public:
  eng::GameObject* from = nullptr;
  eng::GameObject* to = nullptr;
  LoadSwap();
  void TakePipes();
};

struct TowerCrane {
  eng::GameObject* root = nullptr;  // carries the lift's animation player, disabled
  LoadSwap* swap = nullptr;         // its `from` is the truck's load, for the level to set
  eng::Vec3 hookPoint;              // under the hook at the working heading, on the ground (world)
};

// A tower crane at `pos` whose jib turns to the world heading of 30 degrees when the level
// starts; its lift takes the load lying `loadHeight` over the ground under its hook.
TowerCrane towerCrane(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float loadHeight);

// A site worker in a hard hat walking between `a` and `b` at walking pace, for ever.
eng::GameObject* banksman(eng::GameObject* parent, eng::Vec3 a, eng::Vec3 b);

}  // namespace prefab
