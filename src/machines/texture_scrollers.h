// Scrolling textures of the scenery and the machines: track chains that run with the pedals.
// Offsets are texture units (1.0 = one texture across), a function of the game time, so they
// stand still while the game is paused. Each scrolls its own renderer's copy of the material.
#pragma once

#include "engine/core/component.h"

namespace eng {
class Button;
}

// A track chain: runs forwards while the on-screen accelerator is held and backwards while the
// brake is held (below 280 km/h); stands where it is otherwise. With both held, the brake wins.
class Chainoffsetanim : public eng::Behaviour {
 public:
  static constexpr float kMaxBrakeKmh = 280;

  eng::Button* gasbuttion = nullptr;
  eng::Button* brakebuttion = nullptr;
  float scrollx = 0.5f, scrolly = 0;         // offset per second while accelerating
  float newscrollx = -0.5f, newscrolly = 0;  // offset per second while braking

  void Update() override;
};
