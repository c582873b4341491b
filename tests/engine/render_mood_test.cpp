// A part of a scene with a mood of its own: its sky, ambient, fog and sun while it is shown, the
// look it found back once it is hidden or its scene closes, and the quality's costs untouched.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/mood.h"
#include "engine/render/renderer.h"

using namespace eng;

namespace {

Mood dusk() {
  Mood m;
  m.ambientSky = Color::hex(0x404860);
  m.ambientGround = Color::hex(0x202024);
  m.skyZenith = Color::hex(0x0a1020);
  m.skyHorizon = Color::hex(0x203048);
  m.skyGround = Color::hex(0x101418);
  m.fogColor = Color::hex(0x182030);
  m.sunColor = Color::hex(0x9fb4e8);
  m.sunIntensity = 0.3f;
  return m;
}

void expectLook(const RenderSettings& s, const Light& sun, const Mood& m) {
  EXPECT_EQ(s.ambientSky, m.ambientSky);
  EXPECT_EQ(s.ambientGround, m.ambientGround);
  EXPECT_EQ(s.skyZenith, m.skyZenith);
  EXPECT_EQ(s.skyHorizon, m.skyHorizon);
  EXPECT_EQ(s.skyGround, m.skyGround);
  EXPECT_EQ(s.fogColor, m.fogColor);
  EXPECT_EQ(sun.color, m.sunColor);
  EXPECT_FLOAT_EQ(sun.intensity, m.sunIntensity);
}

struct MoodScene {
  World world;
  Light* sun = nullptr;
  GameObject* part = nullptr;  // the part of the scene with its own mood, hidden as built

  MoodScene() {
    world.registerScene("Day", [this] {
      sun = GameObject::create("Sun")->addComponent<Light>();
      part = GameObject::create("NightPart");
      auto* mood = part->addComponent<MoodOverride>();
      mood->mood = dusk();
      mood->sun = sun;
      part->setActive(false);
    });
    world.registerScene("Other", [] { GameObject::create("Empty"); });
    world.loadSceneNow("Day");
  }
};

TEST(MoodOverride, ShownItsMoodHiddenTheLookItFound) {
  MoodScene t;
  RenderSettings& s = t.world.module<Renderer>().settings;
  s.fogStart = 25, s.fogEnd = 140;  // what a quality level chose
  const Mood day = moodOf(s, t.sun);
  t.part->setActive(true);
  expectLook(s, *t.sun, dusk());
  EXPECT_FLOAT_EQ(s.fogStart, 25) << "the distances are the quality's, not the mood's";
  EXPECT_FLOAT_EQ(s.fogEnd, 140);
  t.part->setActive(false);
  expectLook(s, *t.sun, day);
  t.part->setActive(true);  // a second showing is the same night
  expectLook(s, *t.sun, dusk());
}

TEST(MoodOverride, TheNextSceneOpensInTheLookThereWasBefore) {
  MoodScene t;
  const RenderSettings before = t.world.module<Renderer>().settings;
  t.part->setActive(true);
  t.world.loadScene("Other");  // the sun goes with the scene, perhaps before the part does
  t.world.frame(1.0f / 60);
  ASSERT_EQ(t.world.activeScene()->name(), "Other");
  const RenderSettings& after = t.world.module<Renderer>().settings;
  EXPECT_EQ(after.skyZenith, before.skyZenith);
  EXPECT_EQ(after.skyHorizon, before.skyHorizon);
  EXPECT_EQ(after.fogColor, before.fogColor);
  EXPECT_EQ(after.ambientSky, before.ambientSky);
}

}  // namespace
