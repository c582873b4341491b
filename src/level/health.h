// The level's meters and fail triggers: the health bar that crashes empty, the pickup meter that
// ten pickups fill, zones that fail the level, and the one-minute deadline object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/run_static.h"

namespace eng {
class Collider;
class Image;
}  // namespace eng

// What cost the player health: every hit counts up `count` and says what it was, for the HUD to
// show it. A knock against the port's container stacks costs nothing but is told the same way.
enum class HitBy { Nothing, Car, Obstacle, Container };
struct HealthHits {
  int count = 0;
  HitBy last = HitBy::Nothing;
};

// The health bar: full when it starts; the level fails when it is empty.
class playerHealthbar : public eng::Behaviour {
 public:
  // Current health, shared by every bar; hits lower it directly.
  static inline eng::RunStatic<float> Health{0.0f};
  static inline eng::RunStatic<HealthHits> Hits{};
  // A hit by `by` that costs `damage`.
  static void hit(HitBy by, float damage);

  eng::Image* HealthBar = nullptr;
  float MaxHealth = 100;

  void Start() override;
  void Update() override;
};

// The pickup meter: ten pickups fill it and complete the level.
class playerHealthbarNew : public eng::Behaviour {
 public:
  // Fill of the pickup meter, 0 empty, 1 full.
  static inline eng::RunStatic<float> Health{0.0f};

  eng::Image* HealthBar = nullptr;

  playerHealthbarNew();
  void Update() override;
  void CalltoFinish();

 private:
  bool finishing_ = false;
};

// A pickup: fills the meter by a tenth once.
class Helthbarfull : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
};

// A zone that fails the level as soon as the vehicle enters it.
class Playerfail : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
};

// A fixed deadline: disappears after 58.5 s and fails the level a second later.
class SandScaleanim : public eng::Behaviour {
 public:
  static constexpr float kShownSeconds = 58.5f, kFailAfter = 1;
  // From the start to the fail.
  static constexpr float kSeconds = kShownSeconds + kFailAfter;
  SandScaleanim();
  void Start() override;
  void Calltofalse();
  void CalltoFail();
};
