// An axis-aligned rectangle from its bottom-left corner: camera viewports (in screen fractions),
// UI elements (canvas units) and clip areas (pixels).
#pragma once

#include "engine/core/math.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  constexpr bool operator==(const Rect&) const = default;
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

}  // namespace eng
