// A poured concrete slab that rises once, when it is first shown.
#pragma once

#include "engine/core/component.h"

// Scales its object to 72 x 1.5 x 72 over one second, linear, 0.75 s after it starts; nothing
// follows.
class ConcreteAnim : public eng::Behaviour {
 public:
  static constexpr float kDelay = 0.75f;
  void Start() override;
};
