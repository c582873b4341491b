/*
 * Paints the HUD's pictures from plain geometry: each painter gives paintSprite a function from a
 * point, y upwards, to a colour. Where a picture has several parts the tests run from the outline
 * inwards or from the top layer down, and an early return settles the point, so their order
 * decides what covers what. The texture sits in a function-local static, so callers share it and
 * the returned reference stays valid while the program runs. taskSprite chooses among the painters
 * by task kind.
 */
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
    // The smallest of the three signed distances is positive only inside the triangle; at the
    // centre the upper edge gives (0.6 × -0.75 + 0.75 × 1.3) / 1.5 = 0.35. The corners must run
    // clockwise, or the signs flip and nothing is painted.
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
    // The outside goes first, because the border test below also holds for negative distances.
    if (in <= 0.02f) return kClear;
    bool bar = std::fabs(p.x) < 0.085f && p.y > -0.22f && p.y < 0.42f;
    // The dot's top is at -0.36 and the bar's foot at -0.22, which leaves a yellow gap of 0.14
    // between them.
    bool dot = (p - Vec2{0, -0.46f}).length() < 0.1f;
    return in < 0.13f || bar || dot ? colors::Ink : colors::Yellow;
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& heartSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    float x = p.x * 1.25f, y = p.y * 1.25f + 0.15f;
    // The heart is the region where (x² + y² - 1)³ <= x²y³. On the axis x = 0 that leaves y from
    // -1 to 1, which the scale and shift above place at p.y from -0.92 to 0.68.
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
    // Adding 1 keeps fmod's argument positive, so the seams repeat evenly across y = 0: they start
    // at -0.65, -0.3, 0.05 and 0.4. The brace has already returned, so it hides them.
    float plank = std::fmod(p.y + 1.0f, 0.35f);
    if (plank < 0.04f) return Color::hex(0xb7743a);
    return Color::hex(0xe0a04f);
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& heapSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    // Half an ellipse on a flat foot, with a few darker clods.
    float x = p.x / 0.95f, y = (p.y + 0.55f) / 1.15f;
    if (y < 0 || x * x + y * y > 1) return kClear;
    for (Vec2 clod : {Vec2{-0.35f, -0.3f}, Vec2{0.2f, -0.1f}, Vec2{0.45f, -0.4f}, Vec2{-0.05f, 0.2f}})
      if ((p - clod).length() < 0.11f) return Color::hex(0x6b4526);
    return y < 0.12f ? Color::hex(0x7a5230) : Color::hex(0xa8744a);
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& pavingSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    // A road narrowing towards the top, its edges kerbed and its centre line dashed.
    if (p.y < -0.9f || p.y > 0.9f) return kClear;
    // The half width shrinks from 0.55 at the foot to 0.25 at the top; the kerb outside it stays
    // 0.12 wide.
    float half = 0.55f - 0.3f * (p.y + 0.9f) / 1.8f;
    float ax = std::fabs(p.x);
    if (ax > half + 0.12f) return kClear;
    if (ax > half) return Color::hex(0xd8d2c4);
    bool dash = ax < 0.05f && std::fmod(p.y + 1.0f, 0.5f) < 0.28f;
    return dash ? Color::hex(0xf2f2ee) : Color::hex(0x2e2f33);
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& flagSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    if (p.x > -0.78f && p.x < -0.64f && p.y > -0.92f && p.y < 0.9f) return Color::hex(0xd8d2c4);  // the pole
    // The cloth waves a little; its squares alternate.
    float top = 0.86f, bottom = 0.0f, wave = 0.06f * std::sin((p.x + 0.64f) * 4.5f);
    if (p.x < -0.64f || p.x > 0.88f || p.y > top + wave || p.y < bottom + wave) return kClear;
    // Taking the wave off y bends the rows with the cloth. The clipping above keeps both quotients
    // from going negative, where truncation would widen the first square. At (0, 0.4) the column
    // is 2 and the row 1, an odd sum, so dark.
    int col = int((p.x + 0.64f) / 0.3f), row = int((p.y - wave) / 0.29f);
    return (col + row) % 2 ? Color::hex(0x1f2024) : Color::white();
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& taskSprite(TaskProgress::Icon icon) {
  switch (icon) {
    case TaskProgress::Icon::Load: return heapSprite();
    case TaskProgress::Icon::Paving: return pavingSprite();
    case TaskProgress::Icon::Course: return flagSprite();
    // Crates leaves the switch for the return below, which also serves a value with no case.
    case TaskProgress::Icon::Crates: break;
  }
  return crateSprite();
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
