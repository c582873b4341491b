/*
 * Turns linear progress into eased progress for tweens. Most curves are built from an "in" shape:
 * the "out" form is 1 - in(1 - t), and inOut joins the two at the middle. Progress is clamped
 * first, so the formulas see only 0 to 1.
 */
#include "engine/anim/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng {

namespace {

// Four parabolas of equal steepness, each shifted to its own lowest point. They meet at height 1,
// at t = 1/d, 2/d and 2.5/d, so changing n or d alone breaks the joins.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out from an in curve: the in curve over the first half, mirrored over the second.
template <class F>
float inOut(float t, F in) {
  // Both halves give 0.5 in the middle as long as in(1) is 1. For a square curve, t = 0.75 gives 1
  // - 0.25 / 2 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float ease(Ease e, float t) {
  t = clamp01(t);
  constexpr float back = 1.70158f;
  auto pw = [](float v, float n) { return std::pow(v, n); };
  // The power alone would start at 2^-10, about 0.001, so zero is pinned.
  auto expoIn = [](float v) { return v == 0 ? 0.0f : std::pow(2.0f, 10 * v - 10); };
  auto circIn = [](float v) { return 1 - std::sqrt(1 - v * v); };
  // Below zero until v reaches s / (s + 1), about 0.63 for the plain back factor; exactly 1 at v =
  // 1.
  auto backIn = [](float v, float s) { return v * v * ((s + 1) * v - s); };
  auto elasticIn = [](float v) {
    // The formula leaves a small remainder at 0, so the ends are returned as they are.
    if (v == 0 || v == 1) return v;
    return -std::pow(2.0f, 10 * v - 10) * std::sin((10 * v - 10.75f) * (2 * kPi / 3));
  };
  switch (e) {
    case Ease::linear: return t;
    case Ease::spring:
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
    case Ease::easeInQuad: return t * t;
    case Ease::easeOutQuad: return 1 - pw(1 - t, 2);
    case Ease::easeInOutQuad: return inOut(t, [&](float v) { return pw(v, 2); });
    case Ease::easeInCubic: return pw(t, 3);
    case Ease::easeOutCubic: return 1 - pw(1 - t, 3);
    case Ease::easeInOutCubic: return inOut(t, [&](float v) { return pw(v, 3); });
    case Ease::easeInQuart: return pw(t, 4);
    case Ease::easeOutQuart: return 1 - pw(1 - t, 4);
    case Ease::easeInOutQuart: return inOut(t, [&](float v) { return pw(v, 4); });
    case Ease::easeInQuint: return pw(t, 5);
    case Ease::easeOutQuint: return 1 - pw(1 - t, 5);
    case Ease::easeInOutQuint: return inOut(t, [&](float v) { return pw(v, 5); });
    case Ease::easeInSine: return 1 - std::cos(t * kPi / 2);
    case Ease::easeOutSine: return std::sin(t * kPi / 2);
    case Ease::easeInOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::easeInExpo: return expoIn(t);
    case Ease::easeOutExpo: return 1 - expoIn(1 - t);
    case Ease::easeInOutExpo: return inOut(t, expoIn);
    case Ease::easeInCirc: return circIn(t);
    case Ease::easeOutCirc: return 1 - circIn(1 - t);
    case Ease::easeInOutCirc: return inOut(t, circIn);
    case Ease::easeInBack: return backIn(t, back);
    case Ease::easeOutBack: return 1 - backIn(1 - t, back);
    // inOut halves the dip, so the factor is raised: the dip of about 0.2 becomes 0.1, as deep as
    // easeInBack's.
    case Ease::easeInOutBack: return inOut(t, [&](float v) { return backIn(v, back * 1.525f); });
    case Ease::easeInBounce: return 1 - outBounce(1 - t);
    case Ease::easeOutBounce: return outBounce(t);
    case Ease::easeInOutBounce: return inOut(t, [](float v) { return 1 - outBounce(1 - v); });
    case Ease::easeInElastic: return elasticIn(t);
    case Ease::easeOutElastic: return 1 - elasticIn(1 - t);
    // A slower wave than elasticIn's, with its phase shifted to match so that it still arrives at
    // 1 and the halves join.
    case Ease::easeInOutElastic: return inOut(t, [](float v) {
        if (v == 0 || v == 1) return v;
        return -std::pow(2.0f, 10 * v - 10) * std::sin((10 * v - 11.125f) * (2 * kPi / 4.5f));
      });
  }
  return t;
}

}  // namespace eng
