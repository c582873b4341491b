// Scrolling textures of the scenery and the machines: surfaces that scroll for ever (conveyors,
// flowing asphalt) and track chains that run with the pedals.
// Offsets are texture units (1.0 = one texture across), a function of the game time, so they
// stand still while the game is paused. Each scrolls its own renderer's copy of the material.
#pragma once

#include "engine/core/component.h"

namespace eng {
class Button;
}

// Scrolls its texture by (scrollx, scrolly) a second, from the start of the run.
class TextureScroll : public eng::Behaviour {
 public:
  float scrollx, scrolly;  // offset per second

  TextureScroll(float x, float y) : scrollx(x), scrolly(y) {}
  void Update() override;
};

// A moving surface: diagonally unless the scene sets it otherwise.
class OffsetAnimation : public TextureScroll {
 public:
  OffsetAnimation() : TextureScroll(0.5f, 0.5f) {}
};

// Flowing asphalt: half a texture a second downwards; off until the asphalt zone starts it.
class offsetrenderAnim : public TextureScroll {
 public:
  offsetrenderAnim() : TextureScroll(0, -0.5f) {}
};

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
