// What the player's vehicle must not hit: traffic cars and fixed obstacles cost health, one crash
// once (the hit object goes untagged for a guard period); and warning zones that show a panel.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace eng {
class Collider;
}

// Costs health when the player's vehicle runs into this object while it carries its own tag.
class HitCostsHealth : public eng::Behaviour {
 public:
  static constexpr float kDamage = 20;

  HitCostsHealth(std::string tag, float guardSeconds);
  void OnCollisionEnter(eng::Collision& c) override;
  // Gives the object its tag back: the guard period is over.
  void CalltoTrigger();
  float guardSeconds() const { return guard_; }

 private:
  std::string tag_;
  float guard_;
};

// On each traffic car (tagged "AIcars").
class PlayerHitObstacle : public HitCostsHealth {
 public:
  static constexpr float kGuardSeconds = 3;
  PlayerHitObstacle() : HitCostsHealth("AIcars", kGuardSeconds) {}
};

// On each fixed obstacle (tagged "Obstacle").
class PlayerhitnewObstacles : public HitCostsHealth {
 public:
  static constexpr float kGuardSeconds = 5;
  PlayerhitnewObstacles() : HitCostsHealth("Obstacle", kGuardSeconds) {}
};

// A zone that shows a warning panel each time the player's vehicle enters it.
class WarningScript : public eng::Behaviour {
 public:
  eng::GameObject* outhelp = nullptr;  // the panel

  WarningScript();
  void OnTriggerEnter(eng::Collider& other) override;
  // The panel's button: hides it.
  void Helpbtn();
};
