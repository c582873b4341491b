#include "src/scenes/prefabs/app_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace kit {

namespace {

using eng::Color;
using eng::Vec2;

// Signed distance from p to a box of half size `half` centred at c, turned by `turn` radians
// and rounded by `round` at the corners: negative inside.
float boxDistance(Vec2 p, Vec2 c, Vec2 half, float turn = 0, float round = 0) {
  Vec2 d = p - c;
  float cs = std::cos(turn), sn = std::sin(turn);
  Vec2 q{std::fabs(d.x * cs + d.y * sn) - half.x + round, std::fabs(d.y * cs - d.x * sn) - half.y + round};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - round;
}

bool inCircle(Vec2 p, Vec2 c, float r) { return (p - c).length() < r; }

// The truck facing right in its own frame (about -0.55..0.55 wide): ink on the sign's yellow,
// with the window and the wheel hubs left yellow.
bool truckInk(Vec2 p) {
  for (float x : {-0.3f, 0.3f})
    if (inCircle(p, {x, -0.3f}, 0.15f)) return !inCircle(p, {x, -0.3f}, 0.055f);
  if (boxDistance(p, {0.36f, 0.06f}, {0.085f, 0.075f}, 0, 0.02f) < 0) return false;  // the cab's window
  if (boxDistance(p, {0.35f, 0.0f}, {0.16f, 0.19f}, 0, 0.04f) < 0) return true;      // the cab
  if (boxDistance(p, {-0.02f, -0.15f}, {0.52f, 0.05f}) < 0) return true;             // the chassis
  if (boxDistance(p, {-0.1f, -0.02f}, {0.025f, 0.12f}, -0.35f) < 0) return true;     // the ram lifting the bed
  // The bed, tipped up about its back corner on the chassis.
  return boxDistance(p, {-0.27f, 0.13f}, {0.29f, 0.12f}, 0.35f, 0.02f) < 0;
}

// The colour at p in [-1, 1] both ways, y up.
Color iconColor(Vec2 p) {
  float sign = boxDistance(p, {0, 0}, {0.68f, 0.68f}, eng::kPi / 4, 0.14f);
  if (sign > 0) return Color::clear();
  if (sign > -0.07f) return colors::Ink;  // the rim
  if (sign > -0.1f) return colors::Yellow;
  if (sign > -0.115f) return colors::Ink;  // a thin inner line, as on a road sign
  return truckInk((p - Vec2{0, -0.04f}) * (1 / 0.84f)) ? colors::Ink : colors::Yellow;
}

}  // namespace

std::vector<uint8_t> paintAppIcon(int size) {
  constexpr int kSub = 4;  // 4 x 4 samples a pixel, averaged by alpha so the edges do not darken
  std::vector<uint8_t> px;
  px.reserve(size_t(size) * size_t(size) * 4);
  auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) {
      Color sum(0, 0, 0, 0);
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          Vec2 p{(float(x) + (float(sx) + 0.5f) / kSub) / float(size) * 2 - 1,
                 (float(y) + (float(sy) + 0.5f) / kSub) / float(size) * 2 - 1};
          Color c = iconColor(p);
          sum = sum + Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        }
      float a = sum.a > 0 ? sum.a : 1;
      px.insert(px.end(), {byte(sum.r / a), byte(sum.g / a), byte(sum.b / a), byte(sum.a / (kSub * kSub))});
    }
  return px;
}

}  // namespace kit
