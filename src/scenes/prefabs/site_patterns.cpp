#include "src/scenes/prefabs/site_patterns.h"

#include <cmath>

#include "engine/core/math.h"

namespace patterns {

namespace {

using namespace eng::texture_paint;
using eng::Color;

Color bayMarkings(float u, float v, int px, int py, int) {
  Color c = asphalt(u, v, px, py);
  constexpr float w = 0.04f;
  bool line = u < w || u > 1 - w || v < w || v > 1 - w;
  return line ? paint(c, Color{0.95f, 0.78f, 0.10f}, u, v, px, py) : c;
}

// Only the two long sides are painted: a bay's ends are drawn by the pieces that say which is open.
Color baySides(float u, float v, int px, int py, int) {
  Color c = asphalt(u, v, px, py);
  constexpr float w = 0.04f;
  bool line = u < w || u > 1 - w;
  return line ? paint(c, Color{0.95f, 0.78f, 0.10f}, u, v, px, py) : c;
}

Color hazard(float u, float v, int px, int py, int) {
  float diagonal = (u + v) * 4;
  bool yellow = diagonal - std::floor(diagonal) < 0.5f;
  Color c = yellow ? Color{0.96f, 0.76f, 0.08f} : Color{0.08f, 0.08f, 0.08f};
  return c * (0.88f + fbm(u, v, 8, 3, 70) * 0.2f + hash01(px, py, 71) * 0.05f);
}

bool insideStar(float x, float y) {
  // A point is inside when it is inside the inner pentagon or one of the five point triangles;
  // equivalently, its radius is below the star outline at its angle.
  constexpr float kPi = eng::kPi;
  float r = std::hypot(x, y) / 0.96f;
  float a = std::atan2(x, y);  // 0 at the top point
  float sector = 2 * kPi / 5;
  float t = std::fabs(std::fmod(a + sector * 10.5f, sector) - sector / 2) / (sector / 2);  // 0 at a point, 1 between
  // The outline between a point (radius 1) and the notch (radius 0.45) is a straight edge.
  float inner = 0.45f, half = kPi / 5;
  float ang = t * half;
  // Polar line through (1, 0) and (inner, half): r(θ) = 1 / (cos θ + k sin θ) scaled.
  float k = (1 / inner - std::cos(half)) / std::sin(half);
  return r < 1 / (std::cos(ang) + k * std::sin(ang));
}

Color star(float, float, int px, int py, int size) { return {1, 1, 1, coverage(px, py, size, insideStar)}; }

}  // namespace

const eng::TexturePattern BayMarkings{bayMarkings};
const eng::TexturePattern BaySides{baySides};
const eng::TexturePattern HazardStripes{hazard};
const eng::TexturePattern Star{star, false};

void prepareAhead() {
  for (const eng::TexturePattern* p : {&BayMarkings, &BaySides, &HazardStripes, &Star}) eng::prepareWithSharedTextures(*p);
}

}  // namespace patterns
