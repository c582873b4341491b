// Tweens: move, rotate and scale an object's transform over scaled time.
//
//   eng::tween::moveTo(panel, {.y = 0, .time = 0.5f, .ease = eng::Ease::easeOutBack});
//
// Only the axes given move; the others keep their values. A "from" tween puts the object at the
// given values at once and brings it back to where it stood. When a tween begins (after its
// delay) it replaces any older tween of the same kind (move, rotate, scale) on the object.
// Rotations take the short way round on each axis (350 to 10 degrees turns +20). Nothing moves at
// time scale 0, and a tween ends with its object. UI elements are objects whose positions are in
// canvas pixels, so they tween the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/anim/ease.h"
#include "engine/core/object.h"

namespace eng {

enum class LoopType { none, loop, pingPong };

struct TweenArgs {
  std::optional<float> x{}, y{}, z{};
  float time = 1;   // seconds
  float delay = 0;  // seconds before it begins
  Ease ease = Ease::easeOutExpo;
  bool isLocal = false;  // move and rotate in the parent's space instead of the world's (scale is always local)
  LoopType loopType = LoopType::none;
  std::string onComplete{};  // a method called on the object's behaviours when it ends (not when looping)
};

namespace tween {

// Each returns an id for stop().
uint64_t moveTo(GameObject* o, const TweenArgs& a);
uint64_t moveFrom(GameObject* o, const TweenArgs& a);
uint64_t rotateTo(GameObject* o, const TweenArgs& a);  // euler degrees
uint64_t scaleTo(GameObject* o, const TweenArgs& a);
uint64_t scaleFrom(GameObject* o, const TweenArgs& a);

// Stops where they are.
void stop(uint64_t id);
void stop(GameObject* o);
bool isTweening(const GameObject* o);

}  // namespace tween

}  // namespace eng
