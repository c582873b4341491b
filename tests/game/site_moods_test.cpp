// Each site is played in its own weather: the sky, its light and the haze follow the level shown,
// and the menus get their own sky back once the play scene closes.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mood.h"
#include "engine/render/renderer.h"
#include "src/flow/scene_names.h"
#include "src/scenes/levels/site_moods.h"
#include "tests/support/harness.h"

namespace {

eng::Mood shownMood(test::Harness& h) {
  eng::GameObject* sun = h.find("Sun");
  return eng::moodOf(h.world.module<eng::Renderer>().settings, sun ? sun->getComponent<eng::Light>() : nullptr);
}

void expectMood(const eng::Mood& shown, const eng::Mood& want) {
  EXPECT_EQ(shown.skyZenith.rgba8(), want.skyZenith.rgba8());
  EXPECT_EQ(shown.skyHorizon.rgba8(), want.skyHorizon.rgba8()) << "skyHorizon";
  EXPECT_EQ(shown.fogColor.rgba8(), want.fogColor.rgba8()) << "fogColor";
  EXPECT_EQ(shown.ambientSky.rgba8(), want.ambientSky.rgba8()) << "ambientSky";
  EXPECT_EQ(shown.ambientGround.rgba8(), want.ambientGround.rgba8()) << "ambientGround";
  EXPECT_EQ(shown.sunColor.rgba8(), want.sunColor.rgba8()) << "sunColor";
  EXPECT_FLOAT_EQ(shown.sunIntensity, want.sunIntensity);
}

TEST(SiteMoods, EachLevelOpensInItsWeatherAndTheMenuGetsItsSkyBack) {
  test::Harness h;
  h.open(scenes::MenuNew);
  h.frames(2);
  const eng::Mood menu = shownMood(h);
  // The evening finale, the night street (which makes its own night), a morning after the night
  // and an overcast quay after a morning: each opens in its own, whatever came before.
  for (int level : {20, 16, 1, 14}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(h.startLevel(level));
    h.frames(2);
    if (level == 16)
      EXPECT_LT(shownMood(h).skyHorizon.g, 0.25f) << "the street's own night";
    else
      expectMood(shownMood(h), siteMood(levelRow(level)->mood));
  }
  h.open(scenes::MenuNew);
  h.frames(2);
  const eng::RenderSettings& s = h.world.module<eng::Renderer>().settings;
  EXPECT_EQ(s.skyHorizon.rgba8(), menu.skyHorizon.rgba8()) << "skyHorizon";
  EXPECT_EQ(s.ambientSky.rgba8(), menu.ambientSky.rgba8()) << "ambientSky";
  EXPECT_EQ(s.fogColor.rgba8(), menu.fogColor.rgba8()) << "fogColor";
}

TEST(SiteMoods, FarGroundMeltsIntoTheSkyAndOnlyTheNightStreetIsDark) {
  auto brightness = [](eng::Color c) { return c.r * 0.3f + c.g * 0.59f + c.b * 0.11f; };
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE(level);
    eng::Mood m = siteMood(levelRow(level)->mood);
    // The haze is the horizon's colour: fogged ground far off has no seam against the sky.
    EXPECT_EQ(m.fogColor, m.skyHorizon);
    // The street lamps and headlights only show at night; every other site is in daylight.
    if (level == 16)
      EXPECT_LT(brightness(m.skyHorizon), 0.2f);
    else
      EXPECT_GT(brightness(m.skyHorizon), 0.6f);
  }
}

}  // namespace
