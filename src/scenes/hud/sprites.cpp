#include "src/scenes/hud/sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"
#include "src/scenes/prefabs/icons.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace hud {

using eng::Color;
using eng::Vec2;
namespace colors = kit::colors;

using icons::paintSprite;

namespace {

constexpr Color kClear{0, 0, 0, 0};

}  // namespace

const std::shared_ptr<eng::Texture>& arrowSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    // Distance inside the triangle (-0.6, 0.75), (0.7, 0), (-0.6, -0.75), less a rounding.
    auto edge = [&](Vec2 a, Vec2 b) {
      Vec2 d = b - a;
      float len = d.length();
      return ((p.x - a.x) * d.y - (p.y - a.y) * d.x) / len;  // > 0 on the inner side for clockwise
    };
    Vec2 a{-0.6f, 0.75f}, b{0.7f, 0}, c{-0.6f, -0.75f};
    float in = std::min({edge(a, b), edge(b, c), edge(c, a)});
    return in > 0.02f ? Color::white() : kClear;
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& cautionSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    auto edge = [&](Vec2 a, Vec2 b) {
      Vec2 d = b - a;
      return ((p.x - a.x) * d.y - (p.y - a.y) * d.x) / d.length();  // > 0 on the inner side for clockwise
    };
    Vec2 top{0, 0.86f}, right{0.96f, -0.8f}, left{-0.96f, -0.8f};
    float in = std::min({edge(top, right), edge(right, left), edge(left, top)});
    if (in <= 0.02f) return kClear;
    bool bar = std::fabs(p.x) < 0.085f && p.y > -0.22f && p.y < 0.42f;
    bool dot = (p - Vec2{0, -0.46f}).length() < 0.1f;
    return in < 0.13f || bar || dot ? colors::Ink : colors::Yellow;
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& heartSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    float x = p.x * 1.25f, y = p.y * 1.25f + 0.15f;
    float f = x * x + y * y - 1;
    return f * f * f - x * x * y * y * y <= 0 ? Color::white() : kClear;
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& crateSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    float ax = std::fabs(p.x), ay = std::fabs(p.y);
    if (ax > 0.94f || ay > 0.94f) return kClear;
    if (ax > 0.84f || ay > 0.84f) return Color::hex(0x5c3512);
    if (ax > 0.7f || ay > 0.7f) return Color::hex(0xa8652a);
    if (std::fabs(p.x - p.y) < 0.17f) return Color::hex(0xa8652a);
    float plank = std::fmod(p.y + 1.0f, 0.35f);
    if (plank < 0.04f) return Color::hex(0xb7743a);
    return Color::hex(0xe0a04f);
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& clockSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(64, [](Vec2 p) {
    float r = p.length();
    if (r > 0.95f) return kClear;
    if (r > 0.76f) return Color::white();
    bool minuteHand = std::fabs(p.x) < 0.09f && p.y > -0.05f && p.y < 0.58f;
    bool hourHand = std::fabs(p.y) < 0.09f && p.x > -0.05f && p.x < 0.42f;
    return minuteHand || hourHand || r < 0.13f ? Color::white() : kClear;
  });
  return tex;
}

}  // namespace hud
