#include "engine/render/texture_gen.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace eng {

namespace {

uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

using namespace texture_paint;

int wrap(int i, int n) { return ((i % n) + n) % n; }

// Value noise on a lattice of `period` cells per tile across (`periodV` up), wrapping so the tile
// repeats.
float valueNoise(float u, float v, int period, int periodV, uint32_t seed) {
  float x = u * float(period), y = v * float(periodV);
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  // Smoothstep flattens the slope at the lattice lines, where plain linear blending would show
  // creases: 0.25 becomes 0.16.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // Cell `period` reads the value of cell 0, which is what joins the tile's edges.
  auto at = [&](int i, int j) { return hash01(wrap(i, period), wrap(j, periodV), seed); };
  float a = lerp(at(x0, y0), at(x0 + 1, y0), fx), b = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
  return lerp(a, b, fy);
}

// Cellular noise on `cells` x `cells` jittered points that wrap: nearest and second-nearest
// distances in cell units, and the nearest cell's id.
struct Cell {
  float f1, f2;
  uint32_t id;
};
Cell worley(float u, float v, int cells, uint32_t seed) {
  float x = u * float(cells), y = v * float(cells);
  int cx = int(std::floor(x)), cy = int(std::floor(y));
  // 9 is larger than any distance the 3 x 3 search can meet, which is at most about 2.83.
  Cell c{9, 9, 0};
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      int gx = wrap(cx + i, cells), gy = wrap(cy + j, cells);
      // The jitter comes from the wrapped cell but the position from the unwrapped one. Left of
      // cell 0 lies a copy of the last cell's point, still at its true distance.
      float px = float(cx + i) + hash01(gx, gy, seed), py = float(cy + j) + hash01(gx, gy, seed + 7);
      float d = std::hypot(px - x, py - y);
      if (d < c.f1) {
        // The old nearest becomes the second nearest, so f1 <= f2 holds throughout.
        c.f2 = c.f1;
        c.f1 = d;
        c.id = hash(gx, gy, seed + 13);
      } else if (d < c.f2) {
        c.f2 = d;
      }
    }
  return c;
}

Color grey(float g) { return {g, g, g, 1}; }
float fract(float x) { return x - std::floor(x); }

// How far inside a tyre's track a point is: 1 on the track's middle, 0 outside; the track
// winds along v (wrapping with the tile), `width` across.
float inTrack(float u, float v, float centre, float sway, float phase, float width) {
  float c = centre + sway * std::sin(2 * kPi * v + phase);
  return std::clamp(1 - std::abs(u - c) / width, 0.0f, 1.0f);
}

// Two pairs of tyre tracks winding across the tile: pressed earth with the tread's bars in it,
// and the spoil they pushed aside as a lighter lip along each side.
float tracks(float u, float v, float& lip) {
  float pressed = 0;
  lip = 0;
  for (auto [centre, sway, phase] : {std::array{0.22f, 0.05f, 0.0f}, std::array{0.64f, 0.035f, 2.1f}})
    for (float side : {0.0f, 0.15f}) {
      float t = inTrack(u, v, centre + side, sway, phase, 0.045f);
      float edge = inTrack(u, v, centre + side, sway, phase, 0.06f);
      pressed = std::max(pressed, t > 0.25f ? 1.0f : 0.0f);
      lip = std::max(lip, edge > 0 && t <= 0.25f ? edge : 0.0f);
    }
  return pressed;
}

Color dirt(float u, float v, int px, int py) {
  float patch = fbm(u, v, 4, 5, 10);
  Color c = lerp(Color{0.30f, 0.22f, 0.14f}, Color{0.50f, 0.38f, 0.25f}, std::clamp(patch * 1.6f - 0.3f, 0.0f, 1.0f));
  Cell pebble = worley(u, v, 40, 11);
  if (pebble.f1 < 0.18f) c = c * (float(pebble.id % 3) * 0.12f + 0.85f);
  float lip = 0, pressed = tracks(u, v, lip);
  if (pressed > 0) {
    float tread = fract(v * 48 + fbm(u, v, 8, 2, 13) * 0.3f) < 0.45f ? 0.88f : 0.97f;
    c = c * (0.82f * tread);
  }
  c = c * (1 + lip * 0.14f);
  // A few puddles in the low spots: dark wet earth round a pool that holds a dull grey sky.
  float wet = fbm(u, v, 3, 3, 14);
  if (wet > 0.75f) {
    float depth = std::clamp((wet - 0.75f) * 18, 0.0f, 1.0f);
    c = c * (1 - 0.35f * std::min(depth * 2, 1.0f));
    if (depth > 0.6f) c = lerp(c, Color{0.17f, 0.19f, 0.22f} * (0.9f + fbm(u, v, 16, 2, 15) * 0.3f), 0.85f);
  }
  return c.withAlpha(1) * (0.92f + hash01(px, py, 12) * 0.16f);
}

Color gravel(float u, float v, int px, int py) {
  Cell c = worley(u, v, 28, 20);
  float tone = 0.42f + float(c.id % 97) / 97.0f * 0.22f;
  // Some stretches browner with the earth worked into them, some cleaner grey.
  float earthy = std::clamp((fbm(u, v, 3, 3, 22) - 0.45f) * 3, 0.0f, 1.0f);
  Color stone =
      lerp(Color{tone, tone * 0.96f, tone * 0.9f, 1}, Color{tone * 0.95f, tone * 0.82f, tone * 0.64f, 1}, earthy);
  float crevice = std::clamp((c.f2 - c.f1) * 5.0f, 0.0f, 1.0f);
  float dome = 1.05f - c.f1 * 0.45f;
  return (stone * (dome * (0.35f + 0.65f * crevice))).withAlpha(1) * (0.94f + hash01(px, py, 21) * 0.12f);
}

Color grass(float u, float v, int px, int py) {
  float patch = fbm(u, v, 6, 4, 30);
  Color c = lerp(Color{0.20f, 0.36f, 0.12f}, Color{0.36f, 0.46f, 0.17f}, patch);
  // Dry, yellowed stretches and darker lush clumps, a few times across a tile, so the tiles'
  // repeat is not one even green.
  float dry = std::clamp((fbm(u, v, 2, 4, 33) - 0.52f) * 5, 0.0f, 1.0f);
  c = lerp(c, Color{0.47f, 0.46f, 0.22f}, dry * 0.75f);
  float lush = std::clamp((fbm(u, v, 5, 3, 34) - 0.6f) * 6, 0.0f, 1.0f);
  c = lerp(c, Color{0.14f, 0.30f, 0.10f}, lush * 0.6f);
  // Worn bare spots where the earth shows through.
  Cell bare = worley(u, v, 5, 35);
  if (bare.id % 4 == 0 && bare.f1 < 0.22f + fbm(u, v, 16, 2, 36) * 0.12f) c = lerp(c, Color{0.38f, 0.30f, 0.20f}, 0.7f);
  float blades = fbm(u, v, 64, 2, 31, 16);  // finer across than along: blade streaks
  return c * (0.75f + blades * 0.45f + hash01(px, py, 32) * 0.08f);
}

Color concrete(float u, float v, int px, int py, int size) {
  float g = 0.60f + (fbm(u, v, 4, 5, 40) - 0.5f) * 0.10f + (hash01(px, py, 41) - 0.5f) * 0.05f;
  if (hash01(px, py, 42) < 0.006f) g -= 0.15f;             // pores
  Cell stain = worley(u, v, 3, 43);                        // oil and water stains, soft edged
  if (stain.id % 3 == 0) g *= 1 - 0.16f * std::clamp(1 - stain.f1 / (0.28f + fbm(u, v, 8, 2, 44) * 0.2f), 0.0f, 1.0f);
  if (std::abs(px - size / 2) <= size / 256 || std::abs(py - size / 2) <= size / 256) g *= 0.72f;  // slab joints
  return {g, g * 0.99f, g * 0.96f, 1};
}

Color sand(float u, float v, int px, int py) {
  float ripple = std::sin(2 * kPi * (v * 6 + fbm(u, v, 4, 3, 50) * 1.5f)) * 0.04f;
  float g = 1 + ripple + (hash01(px, py, 51) - 0.5f) * 0.08f;
  float damp = std::clamp((fbm(u, v, 3, 3, 52) - 0.55f) * 4, 0.0f, 1.0f);  // darker where it lies damp
  Color c = lerp(Color{0.78f, 0.69f, 0.50f}, Color{0.60f, 0.50f, 0.36f}, damp * 0.8f);
  if (worley(u, v, 24, 53).f1 < 0.12f) g *= 0.86f;  // a few pebbles
  return c * g;
}

// Along a road's width (u across, one tile): the kerb stones at each side, the gutter inside
// them, a solid edge line, the dashed centre line, and darker polished bands where the wheels run.
Color roadMarkings(float u, float v, int px, int py) {
  float across = std::min(u, 1 - u);  // 0 at either kerb, 0.5 on the centre line
  if (across < 0.022f) {
    float joint = fract(v * 12) < 0.05f ? 0.7f : 1.0f;  // the kerb's blocks
    float g = (0.58f + (fbm(u, v, 8, 3, 70) - 0.5f) * 0.12f) * joint;
    return Color{g, g * 0.98f, g * 0.94f, 1};
  }
  Color c = asphalt(u, v, px, py);
  if (across < 0.04f) return c * (0.72f + fbm(u, v, 16, 2, 71) * 0.15f);  // grime along the gutter
  for (float wheel : {0.16f, 0.34f}) c = c * (1 - 0.1f * std::clamp(1 - std::abs(across - wheel) / 0.035f, 0.0f, 1.0f));
  bool edge = across > 0.055f && across < 0.07f;
  bool centre = std::fabs(u - 0.5f) < 0.03f && fract(v * 2 + 0.2f) < 0.6f;  // dash ends off the tile edge
  return edge || centre ? paint(c, grey(0.92f), u, v, px, py) : c;
}

Color trackChain(float u, float v, int px, int py) {
  float link = fract(v * 8 + 0.5f);  // eight links a tile along v; the tile edge falls mid-link
  float g = 0.16f;
  if (link < 0.38f) g = 0.30f + (link < 0.06f ? 0.10f : 0.0f);  // grouser bar with a worn edge
  if (std::fabs(u - 0.5f) < 0.08f && link > 0.5f) g = 0.24f;      // guide lug
  // The test radius of 0.25 is 0.0625 of the tile across and 0.0625 of a link along. Bars, lug and
  // pins never overlap, so the order of these tests does not matter.
  float pin = std::hypot((u - 0.15f) * 4, (link - 0.7f) * 4), pin2 = std::hypot((u - 0.85f) * 4, (link - 0.7f) * 4);
  if (pin < 0.25f || pin2 < 0.25f) g = 0.38f;
  float rust = fbm(u, v, 8, 3, 80);
  Color c{g * (1 + rust * 0.25f), g, g * (1 - rust * 0.15f), 1};
  return c * (0.9f + hash01(px, py, 81) * 0.2f);
}

}  // namespace

namespace texture_paint {

float hash01(int x, int y, uint32_t seed) { return float(hash(x, y, seed) & 0xffffff) / float(0xffffff); }
float fbm(float u, float v, int period, int octaves, uint32_t seed, int periodV) {
  if (periodV == 0) periodV = period;
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += valueNoise(u, v, period << o, periodV << o, seed + uint32_t(o) * 101u) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

Color asphalt(float u, float v, int px, int py) {
  float g = 0.21f + (fbm(u, v, 8, 4, 1) - 0.5f) * 0.08f + (hash01(px, py, 2) - 0.5f) * 0.07f;
  Cell stone = worley(u, v, 64, 3);
  if (stone.f1 < 0.22f) g += 0.09f * (1 - stone.f1 / 0.22f) * float(stone.id & 1);
  // Repairs: a patch of newer, darker surface in some of a coarse grid's cells, its seam sealed.
  int cu = int(u * 3), cv = int(v * 4);
  if (hash01(cu, cv, 4) < 0.3f) {
    float x = u * 3 - float(cu), y = v * 4 - float(cv);
    float w = 0.25f + hash01(cu, cv, 5) * 0.3f, h = 0.25f + hash01(cu, cv, 6) * 0.35f;
    float dx = std::abs(x - 0.5f), dy = std::abs(y - 0.5f);
    if (dx < w && dy < h) g = (dx > w - 0.02f || dy > h - 0.02f) ? 0.12f : g * 0.8f;
  }
  // Hairline cracks where the cells of a coarse pattern meet, in some stretches only.
  Cell crack = worley(u, v, 6, 7);
  if (crack.f2 - crack.f1 < 0.03f && fbm(u, v, 4, 2, 8) > 0.6f) g *= 0.75f;
  return {g * 0.98f, g, g * 1.03f, 1};
}

Color paint(Color surface, Color paintColor, float u, float v, int px, int py) {
  // The weights add up to 1. A higher value means more paint left: 0.5 gives the paint at 0.95
  // brightness, while 0.2 leaves 40% paint over the surface.
  float wear = fbm(u, v, 16, 3, 60) * 0.6f + hash01(px, py, 61) * 0.4f;
  return wear > 0.25f ? paintColor * (0.9f + wear * 0.1f) : lerp(surface, paintColor, 0.4f);
}

float coverage(int px, int py, int size, bool (*inside)(float x, float y)) {
  int hits = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      float x = (float(px) + (float(i) + 0.5f) / 4) / float(size) * 2 - 1;
      float y = (float(py) + (float(j) + 0.5f) / 4) / float(size) * 2 - 1;
      hits += inside(x, y) ? 1 : 0;
    }
  return float(hits) / 16.0f;
}

}  // namespace texture_paint

namespace {

// The engine's own kinds as patterns, in the order of TextureKind.
template <Color (*surface)(float, float, int, int)>
Color anySize(float u, float v, int px, int py, int) {
  return surface(u, v, px, py);
}
Color softCircle(float u, float v, int, int, int size) {
  float r = std::hypot(u * 2 - 1 + 1.0f / float(size), v * 2 - 1 + 1.0f / float(size));
  float a = std::clamp(1 - r, 0.0f, 1.0f);
  return {1, 1, 1, a * a * (3 - 2 * a)};
}
constexpr TexturePattern kKinds[] = {
    {anySize<texture_paint::asphalt>},
    {anySize<dirt>},
    {anySize<gravel>},
    {anySize<grass>},
    {concrete},
    {anySize<sand>},
    {anySize<roadMarkings>},
    {anySize<trackChain>},
    {softCircle, false},
};
static_assert(std::size(kKinds) == size_t(TextureKind::Count));

std::vector<const TexturePattern*>& preparedPatterns() {
  static std::vector<const TexturePattern*> patterns;
  return patterns;
}

}  // namespace

std::vector<uint8_t> generateTexture(const TexturePattern& pattern, int size) {
  assert(size >= 8 && pattern.pixel);
  std::vector<uint8_t> out(size_t(size) * size_t(size) * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float u = float(px) / float(size), v = float(py) / float(size);
      Color c = pattern.pixel(u, v, px, py, size);
      c.a = std::clamp(c.a, 0.0f, 1.0f);
      uint32_t p = c.rgba8();
      size_t i = (size_t(py) * size_t(size) + size_t(px)) * 4;
      for (int k = 0; k < 4; ++k) out[i + size_t(k)] = uint8_t(p >> (8 * k));
    }
  return out;
}

std::vector<uint8_t> generateTexture(TextureKind kind, int size) {
  assert(kind != TextureKind::Count);
  return generateTexture(kKinds[size_t(kind)], size);
}

std::shared_ptr<Texture> sharedTexture(const TexturePattern& pattern, int size) {
  static std::map<std::pair<const TexturePattern*, int>, std::shared_ptr<Texture>> cache;
  std::shared_ptr<Texture>& slot = cache[{&pattern, size}];
  if (!slot) {
    slot = std::make_shared<Texture>(size, size, TextureFormat::RGBA8,
                                     [&pattern, size] { return generateTexture(pattern, size); });
    slot->repeat = pattern.tiles;
  }
  return slot;
}

std::shared_ptr<Texture> sharedTexture(TextureKind kind, int size) {
  assert(kind != TextureKind::Count);
  return sharedTexture(kKinds[size_t(kind)], size);
}

void prepareWithSharedTextures(const TexturePattern& pattern) {
  auto& patterns = preparedPatterns();
  if (std::find(patterns.begin(), patterns.end(), &pattern) == patterns.end()) patterns.push_back(&pattern);
}

std::vector<std::shared_ptr<Texture>> prepareSharedTextures() {
  std::vector<std::shared_ptr<Texture>> all;
  for (const TexturePattern& pattern : kKinds) all.push_back(sharedTexture(pattern));
  for (const TexturePattern* pattern : preparedPatterns()) all.push_back(sharedTexture(*pattern));
  for (const auto& t : all) t->prepare();
  return all;
}

}  // namespace eng
