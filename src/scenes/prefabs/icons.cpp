/*
 * Paints icon textures from functions that give a colour for a point of a square. paintSprite
 * wraps such a function in a texture whose pixels come from paintPixels, which samples it several
 * times a pixel. The painters are built from small shape tests, and the ready-made icons sit in
 * function statics, so they are painted for the first request and shared afterwards.
 */
#include "src/scenes/prefabs/icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "src/scenes/prefabs/ui_kit.h"

namespace icons {

using eng::Color;
using eng::Vec2;
namespace colors = kit::colors;

namespace {

constexpr Color kClear{0, 0, 0, 0};

// Inside the rectangle of centre c and half size h, corners rounded by r.
bool inRoundedBox(Vec2 p, Vec2 c, Vec2 h, float r) {
  // Distance to the box shrunk by r, less r. With h 0.42 and r 0.12, the sharp corner gives qx =
  // qy = 0.12, and hypot 0.17 - 0.12 is above 0, so it is cut off.
  float qx = std::fabs(p.x - c.x) - h.x + r, qy = std::fabs(p.y - c.y) - h.y + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r <= 0;
}

// Within `half` of the segment a-b.
bool nearSegment(Vec2 p, Vec2 a, Vec2 b, float half) {
  Vec2 ab = b - a, ap = p - a;
  // Clamping keeps the nearest point on the segment, which gives it round ends. The ends a and b
  // must differ, as their squared distance is the divisor.
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return (ap - ab * t).length() <= half;
}

enum class SpeakerPart { None, Body, Mark };

// The speaker drawn in a box of `scale` around `centre`: its box and cone, and its mark: sound
// waves, or a cross when off.
SpeakerPart speakerAt(Vec2 p, Vec2 centre, float scale, bool on) {
  // Into the speaker's own units, so the sizes below hold for whatever `scale` is.
  Vec2 q = (p - centre) * (1 / scale);
  bool box = q.x >= -0.62f && q.x <= -0.3f && std::fabs(q.y) <= 0.22f;
  // The cone's half height grows from 0.22 at x = -0.32, level with the box, to 0.55 at x = 0.02.
  float coneHalf = 0.22f + (q.x + 0.32f) / 0.34f * 0.33f;
  bool cone = q.x >= -0.32f && q.x <= 0.02f && std::fabs(q.y) <= coneHalf;
  if (box || cone) return SpeakerPart::Body;
  bool mark;
  if (on) {
    float r = std::hypot(q.x + 0.02f, q.y), bearing = std::fabs(std::atan2(q.y, q.x + 0.02f));
    // Two arcs, 0.13 thick, at radius 0.36 and 0.6, reaching 0.85 radians to either side of
    // straight right.
    mark = bearing < 0.85f && (std::fabs(r - 0.36f) < 0.065f || std::fabs(r - 0.6f) < 0.065f);
  } else {
    mark = nearSegment(q, {0.28f, -0.22f}, {0.72f, 0.22f}, 0.07f) || nearSegment(q, {0.28f, 0.22f}, {0.72f, -0.22f}, 0.07f);
  }
  return mark ? SpeakerPart::Mark : SpeakerPart::None;
}

// Tells which side of each edge p is on; mixed signs mean outside, and a point on an edge counts
// as inside. Either winding works, which arrowButtons relies on: its left arrow mirrors the right
// one.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto side = [](Vec2 p1, Vec2 p2, Vec2 p3) { return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y); };
  float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// Pixels of paintSprite: rows bottom up, as the texture keeps them.
std::vector<uint8_t> paintPixels(int size, const Paint& paint) {
  constexpr int kSub = 4;
  std::vector<uint8_t> px;
  px.reserve(size_t(size) * size_t(size) * 4);
  auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          // Samples sit at the centres of a 4 x 4 grid: at size 128 the very first is 0.125 / 128
          // * 2 - 1, about -0.998.
          Vec2 p{(float(x) + (float(sx) + 0.5f) / kSub) / float(size) * 2 - 1,
                 (float(y) + (float(sy) + 0.5f) / kSub) / float(size) * 2 - 1};
          Color c = paint(p);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      float n = kSub * kSub;
      // Colour is divided by the summed alpha, not the sample count: 4 white samples of 16 give
      // full white at alpha 64. A wholly clear pixel skips the division by zero.
      px.insert(px.end(), {byte(a > 0 ? r / a : 0), byte(a > 0 ? g / a : 0), byte(a > 0 ? b / a : 0), byte(a / n)});
    }
  return px;
}

}  // namespace

// The pixel job holds its own copy of `paint` and may run after this returns, so a painter must
// not capture locals by reference.
std::shared_ptr<eng::Texture> paintSprite(int size, const Paint& paint) {
  // Painted on a worker while a screen shows the game, and never in a run without one.
  auto t = std::make_shared<eng::Texture>(size, size, eng::TextureFormat::RGBA8,
                                          [size, paint] { return paintPixels(size, paint); });
  t->repeat = false;
  t->mipmaps = false;
  t->prepareForScreen();
  return t;
}

const std::shared_ptr<eng::Texture>& speaker(bool on) {
  static std::shared_ptr<eng::Texture> made[2];
  std::shared_ptr<eng::Texture>& tex = made[on];
  if (!tex)
    tex = paintSprite(128, [on](Vec2 p) { return speakerAt(p, {0.04f, 0}, 1, on) != SpeakerPart::None ? Color::white() : kClear; });
  return tex;
}

const std::shared_ptr<eng::Texture>& soundButton(bool on) {
  static std::shared_ptr<eng::Texture> made[2];
  std::shared_ptr<eng::Texture>& tex = made[on];
  if (!tex)
    tex = paintSprite(192, [on](Vec2 p) {
      float r = p.length();
      if (r > 0.98f) return kClear;
      if (r > 0.86f) return on ? colors::Yellow : colors::Steel;
      SpeakerPart part = speakerAt(p, {-0.04f, 0}, 0.74f, on);
      if (part == SpeakerPart::Body) return on ? colors::Yellow : colors::Muted;
      if (part == SpeakerPart::Mark) return on ? colors::Yellow : colors::Red;
      return eng::lerp(colors::Panel, colors::PanelEdge, 0.5f + 0.5f * p.y);
    });
  return tex;
}

const std::shared_ptr<eng::Texture>& steeringWheel() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(256, [](Vec2 p) {
    float r = p.length();
    // With x first, the bearing is measured from straight up, so 0 is twelve o'clock.
    float bearing = std::atan2(p.x, p.y);
    if (r > 0.97f) return kClear;
    if (r > 0.74f) {
      if (std::fabs(bearing) < 0.17f) return colors::Yellow;
      if (r < 0.79f) return Color::hex(0x4a5260);  // the rim's inner lip
      return Color::hex(0x2a2f38);
    }
    // The hub is tested before the spokes and so covers their inner ends.
    if (r < 0.14f) return Color::hex(0x1c2029);
    if (r < 0.27f) return colors::Yellow;
    bool sideSpokes = std::fabs(p.y + 0.05f) < 0.1f;
    bool lowSpoke = p.y < 0 && std::fabs(p.x) < 0.1f;
    if (sideSpokes || lowSpoke) return Color::hex(0x8b97a8);
    return kClear;
  });
  return tex;
}

const std::shared_ptr<eng::Texture>& arrowButtons() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(256, [](Vec2 p) {
    // The boxes span 0.08 to 0.92 on either side of the middle and never overlap, so a point
    // outside one can go on to the next.
    for (float side : {-1.0f, 1.0f}) {
      Vec2 c{side * 0.5f, 0};
      if (!inRoundedBox(p, c, {0.42f, 0.42f}, 0.12f)) continue;
      Vec2 tip{c.x + side * 0.22f, 0}, back0{c.x - side * 0.16f, 0.24f}, back1{c.x - side * 0.16f, -0.24f};
      if (insideTriangle(p, tip, back0, back1)) return colors::Light;
      return inRoundedBox(p, c, {0.36f, 0.36f}, 0.08f) ? colors::Steel : Color::hex(0x2a2f38);
    }
    return kClear;
  });
  return tex;
}

}  // namespace icons
