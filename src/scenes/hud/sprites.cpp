#include "src/scenes/hud/sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace hud {

using eng::Color;
using eng::Vec2;
namespace colors = kit::colors;

std::shared_ptr<eng::Texture> paintSprite(int size, const Paint& paint) {
  constexpr int kSub = 4;
  std::vector<uint8_t> px;
  px.reserve(size_t(size) * size_t(size) * 4);
  auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < size; ++y)  // rows bottom up, as the texture keeps them
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          Vec2 p{(float(x) + (float(sx) + 0.5f) / kSub) / float(size) * 2 - 1,
                 (float(y) + (float(sy) + 0.5f) / kSub) / float(size) * 2 - 1};
          Color c = paint(p);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      float n = kSub * kSub;
      px.insert(px.end(), {byte(a > 0 ? r / a : 0), byte(a > 0 ? g / a : 0), byte(a > 0 ? b / a : 0), byte(a / n)});
    }
  auto t = std::make_shared<eng::Texture>(size, size, eng::TextureFormat::RGBA8, std::move(px));
  t->repeat = false;
  t->mipmaps = false;
  return t;
}

namespace {

constexpr Color kClear{0, 0, 0, 0};

bool insidePolygon(Vec2 p, const std::vector<Vec2>& poly) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 &a = poly[i], &b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

const std::shared_ptr<eng::Texture>& wheelSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(256, [](Vec2 p) {
    float r = p.length();
    float bearing = std::atan2(p.x, p.y);
    if (r > 0.97f) return kClear;
    if (r > 0.74f) {
      if (std::fabs(bearing) < 0.17f) return colors::Yellow;
      if (r < 0.79f) return Color::hex(0x4a5260);  // the rim's inner lip
      return Color::hex(0x2a2f38);
    }
    if (r < 0.14f) return Color::hex(0x1c2029);
    if (r < 0.27f) return colors::Yellow;
    bool sideSpokes = std::fabs(p.y + 0.05f) < 0.1f;
    bool lowSpoke = p.y < 0 && std::fabs(p.x) < 0.1f;
    if (sideSpokes || lowSpoke) return Color::hex(0x8b97a8);
    return kClear;
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& markerSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(64, [](Vec2 p) {
    const std::vector<Vec2> outer{{0, 0.95f}, {0.78f, -0.85f}, {0, -0.45f}, {-0.78f, -0.85f}};
    const std::vector<Vec2> inner{{0, 0.66f}, {0.52f, -0.58f}, {0, -0.28f}, {-0.52f, -0.58f}};
    if (insidePolygon(p, inner)) return colors::Orange;
    if (insidePolygon(p, outer)) return colors::Light;
    return kClear;
  });
  return tex;
}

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
