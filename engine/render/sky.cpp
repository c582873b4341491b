#include "engine/render/sky.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/renderer.h"

namespace eng {

namespace {

float luminance(Color c) { return c.r * 0.3f + c.g * 0.59f + c.b * 0.11f; }

Color clamped(Color c) { return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), c.a}; }

Vec3 direction(float azimuthDeg, float elevationDeg) {
  float a = azimuthDeg * kDeg2Rad, e = elevationDeg * kDeg2Rad;
  return {std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)};
}

// Where the clouds stand: azimuth and elevation of each one's middle, in degrees, and its span.
struct CloudPlace {
  float azimuth, elevation, span;
  int puffs;
};
constexpr CloudPlace kClouds[] = {
    {12, 13, 16, 4},  {58, 8, 11, 3},  {104, 17, 14, 4}, {150, 10, 18, 5},
    {196, 15, 12, 3}, {240, 9, 16, 4}, {287, 19, 13, 3}, {330, 11, 15, 4},
};

}  // namespace

Color skyColor(const RenderSettings& s, Vec3 dir, Vec3 sunDir, Color sunColor) {
  Color c = dir.y > 0 ? lerp(s.skyHorizon, s.skyZenith, std::pow(dir.y, 0.55f))
                      : lerp(s.skyHorizon, s.skyGround, std::pow(-dir.y, 0.35f));
  float toSun = dot(dir, sunDir);
  if (toSun > 0.5f && dir.y > -0.05f) c = c + sunColor * (std::pow(toSun, 12.0f) * 0.12f);
  return clamped(c.withAlpha(1));
}

Color skyBelowHorizon(const RenderSettings& s) {
  // As the gradient is a tenth of the way down: nearer the ground's colour than the horizon's.
  return skyColor(s, Vec3{0, -0.1f, 1}.normalized(), {0, 1, 0}, Color::black());
}

std::vector<SkySprite> skySprites(const RenderSettings& s, Vec3 sunDir, Color sunColor, bool withSun) {
  std::vector<SkySprite> out;
  // Lit tops take the sun and a little sky; the undersides only the sky's light, greyer.
  float sunLight = std::clamp(luminance(sunColor), 0.0f, 1.0f);
  Color lit = clamped(lerp(s.skyHorizon, sunColor * 0.85f + s.ambientSky * 0.35f, 0.55f + 0.3f * sunLight));
  Color shade = clamped(lerp(s.skyHorizon, s.ambientSky * 0.95f, 0.5f));
  uint32_t seed = 2463534242u;
  auto next = [&seed] {  // a fixed sequence: the same clouds every run
    seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
    return float(seed & 0xffff) / 65535.0f;
  };
  for (const CloudPlace& c : kClouds)
    for (int i = 0; i < c.puffs; ++i) {
      float along = (float(i) / float(c.puffs - 1) - 0.5f) * c.span;
      float middle = 1 - std::abs(along) / c.span;  // the middle puffs are the biggest and stand highest
      float radius = (2.2f + 2.6f * middle + next()) * kDeg2Rad;
      float rise = middle * 2.2f + next() * 0.8f;
      out.push_back(
          {direction(c.azimuth + along, c.elevation + rise), radius, lit.withAlpha(0.9f), shade.withAlpha(0.75f)});
    }
  if (withSun && sunDir.y > 0) {
    Color glow = clamped(sunColor * 0.5f).withAlpha(0.35f), disc = clamped(sunColor * 1.4f).withAlpha(1);
    out.push_back({sunDir, 9 * kDeg2Rad, glow, glow, true});
    out.push_back({sunDir, 1.6f * kDeg2Rad, disc, disc, true});
  }
  return out;
}

}  // namespace eng
