// The sky both tiers draw: the gradient and the sprites over it (clouds, the sun's disc).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/sky.h"

using namespace eng;

namespace {

float brightness(Color c) { return c.r * 0.3f + c.g * 0.59f + c.b * 0.11f; }
float difference(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

const Vec3 kSunDir = Vec3{0.4f, 0.75f, -0.5f}.normalized();

TEST(Sky, TheHorizonIsTheHazeAwayFromTheSunAndBrightensTowardsIt) {
  RenderSettings s;
  Color sun = Color::hex(0xfff4e0);
  // Straight away from the sun, on the horizon: the haze's colour, with no step just above or below.
  Vec3 away = Vec3{-kSunDir.x, 0, -kSunDir.z}.normalized();
  EXPECT_LT(difference(skyColor(s, away, kSunDir, sun), s.skyHorizon), 0.01f);
  for (float y : {0.0001f, -0.0001f}) {
    Vec3 d = Vec3{away.x, y, away.z}.normalized();
    EXPECT_LT(difference(skyColor(s, d, kSunDir, sun), s.skyHorizon), 0.08f) << y;
  }
  // Near the sun the sky is lighter than the same height on the far side.
  Vec3 nearSun = Vec3{kSunDir.x, kSunDir.y * 0.9f, kSunDir.z}.normalized();
  Vec3 farSide = Vec3{-nearSun.x, nearSun.y, -nearSun.z};
  EXPECT_GT(brightness(skyColor(s, nearSun, kSunDir, sun)), brightness(skyColor(s, farSide, kSunDir, sun)) + 0.02f);
}

TEST(Sky, CloudsStayAboveTheHorizonAndReadAgainstTheirSky) {
  struct Case {
    const char* name;
    Color horizon, ambient, sun;
    bool day;
  };
  const Case cases[] = {
      {"noon", Color::hex(0xcadcec), Color::hex(0x90a2ba), Color::hex(0xfff8ea), true},
      {"evening", Color::hex(0xf0b88a), Color::hex(0x8c84a0), Color::hex(0xffc48a) * 0.95f, true},
      {"night", Color::hex(0x1d2a44), Color::hex(0x4a5a7c), Color::hex(0x9fb4e8) * 0.35f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderSettings s;
    s.skyHorizon = c.horizon, s.ambientSky = c.ambient;
    std::vector<SkySprite> sprites = skySprites(s, kSunDir, c.sun, false);
    ASSERT_GE(sprites.size(), 12u);
    for (const SkySprite& p : sprites) {
      EXPECT_FALSE(p.additive);
      // Wholly above the horizon: a puff lower down would lie over distant hills and buildings.
      EXPECT_GT(std::asin(p.dir.y) - p.radius, 0.0f);
      if (c.day) EXPECT_GT(brightness(p.top), brightness(c.horizon)) << "white clouds on the sky";
      else EXPECT_LT(brightness(p.top), 0.3f) << "no glowing clouds over the night street";
      EXPECT_LE(brightness(p.bottom), brightness(p.top)) << "shaded undersides";
    }
  }
}

TEST(Sky, TheSunsDiscIsASpriteOnlyWhereTheSkyIsNotPaintedPerPixelAndOnlyByDay) {
  RenderSettings s;
  Color sun = Color::hex(0xfff4e0);
  auto suns = [&](Vec3 dir, bool withSun) {
    int n = 0;
    for (const SkySprite& p : skySprites(s, dir, sun, withSun))
      if (p.additive) {
        ++n;
        EXPECT_GT(dot(p.dir, dir), 0.9999f) << "at the sun";
      }
    return n;
  };
  EXPECT_GT(suns(kSunDir, true), 0);
  EXPECT_EQ(suns(kSunDir, false), 0);
  EXPECT_EQ(suns(Vec3{0.3f, -0.4f, 0.8f}.normalized(), true), 0) << "a sun under the ground shines through nothing";
}

}  // namespace
