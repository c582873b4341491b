// Fixed obstacles that cost health when the player's vehicle crashes into them. One crash costs
// once: the obstacle goes untagged for a guard period.
#pragma once

#include "engine/core/component.h"

class PlayerhitnewObstacles : public eng::Behaviour {
 public:
  static constexpr float kDamage = 20;
  static constexpr float kGuardSeconds = 5;

  PlayerhitnewObstacles();
  void OnCollisionEnter(eng::Collision& c) override;
  void CalltoTrigger();
};
