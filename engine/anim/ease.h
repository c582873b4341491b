// Easing curves: progress t in [0, 1] to eased progress (0 at 0, 1 at 1; Back, Elastic and spring
// overshoot on the way).
#pragma once

namespace eng {

enum class Ease {
  linear, spring,
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  easeInBack, easeOutBack, easeInOutBack,
  easeInBounce, easeOutBounce, easeInOutBounce,
  easeInElastic, easeOutElastic, easeInOutElastic,
};

// Eased progress at `t` (clamped to [0, 1]).
float ease(Ease e, float t);

}  // namespace eng
