// Start-up and the hand-over through the loading screen.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "src/flow/game_configs.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

TEST(Flow, FreshStartHandsOverToTheSplashWhichOpensTheMenuOneSecondLater) {
  Harness h;
  h.open(scenes::StartPosition);
  // The result is the game time at which the scene was reached, or a negative number if the limit
  // ran out first, hence the check before it is used.
  double splashAt = h.runUntilScene(scenes::Splash, 1.0);
  ASSERT_GE(splashAt, 0);
  EXPECT_EQ(h.world.activeScene()->buildIndex(), scenes::SplashPosition);
  double menuAt = h.runUntilScene(scenes::MenuNew, 3.0);
  ASSERT_GE(menuAt, 0);
  // Both scene changes fall on frame boundaries, so the measured second may be off by up to two
  // frames.
  EXPECT_NEAR(menuAt - splashAt, 1.0, 2 * Harness::kFrame);
  EXPECT_EQ(h.prefs.getInt(keys::isFirstTime), 1);
  // The splash scene has been replaced by the menu at this point, so the object must have survived
  // the change of scene.
  EXPECT_NE(GameConfigs::Instance.get(), nullptr) << "the splash component lives on";
  EXPECT_NE(h.find("GameConfigs"), nullptr);
}

TEST(Flow, ALaterLaunchLeavesTheFirstLaunchMarkAlone) {
  Harness h;
  // Two differs from the 1 that a fresh start stores, so an overwrite would show.
  h.prefs.setInt(keys::isFirstTime, 2);
  h.open(scenes::StartPosition);
  ASSERT_GE(h.runUntilScene(scenes::MenuNew, 3.0), 0);
  EXPECT_EQ(h.prefs.getInt(keys::isFirstTime), 2);
}

TEST(Flow, TheLoadingScreenOpensItsTargetExactlyTwoSecondsOfGameTimeLater) {
  for (float scale : {1.0f, 0.5f, 2.0f}) {
    Harness h;
    h.open(scenes::MenuNew);
    h.world.timeScale = scale;
    goThroughLoading(scenes::LevelSelection);
    h.frames(1);
    ASSERT_EQ(h.scene(), scenes::Loading);
    double openedAt = eng::Time::time();
    // At scale 0.5 the two game seconds take four real ones, so the limit is kept well above that.
    double targetAt = h.runUntilScene(scenes::LevelSelection, 10.0);
    ASSERT_GE(targetAt, 0) << "scale " << scale;
    // The wait ends in the first frame whose game time has passed two seconds.
    EXPECT_GE(targetAt - openedAt, 2.0 - 1e-6) << "scale " << scale;
    // One frame advances game time by the frame length times the scale, so the tolerance grows
    // with the scale: at 2.0 it is four unscaled frames.
    EXPECT_LT(targetAt - openedAt, 2.0 + Harness::kFrame * scale * 2) << "scale " << scale;
  }
}

TEST(Flow, TheLoadingScreenNeverEndsAtTimeScaleZero) {
  Harness h;
  h.open(scenes::MenuNew);
  h.world.timeScale = 0;
  goThroughLoading(scenes::MainLevel);
  // No game time passes in these thirty seconds, so the full two-second wait still lies ahead when
  // the scale returns to 1.
  h.seconds(30);
  EXPECT_EQ(h.scene(), scenes::Loading);
  h.world.timeScale = 1;
  EXPECT_GE(h.runUntilScene(scenes::MainLevel, 2.5), 0);
}

TEST(Flow, LoadingWithoutANameReloadsItselfAndAMissingSceneIsLogged) {
  Harness h;
  // The default target is the loading scene itself, so this has to be read before goThroughLoading
  // sets another name.
  EXPECT_EQ(Loading::levelName.get(), "Loading");
  h.open(scenes::Loading);
  h.seconds(2.5);
  EXPECT_EQ(h.scene(), scenes::Loading);

  goThroughLoading("NoSuchScene");
  h.seconds(5);
  EXPECT_EQ(h.scene(), scenes::Loading);
  EXPECT_TRUE(h.log.hasPart("NoSuchScene"));
}

TEST(Flow, ResultScreensOpenDirectlyAndLeaveThroughLoading) {
  Harness h;
  h.open(scenes::MainLevel);
  // This goes straight to the result screen with no loading scene between; the change shows after
  // the next frame.
  eng::loadScene(scenes::Finish);
  h.frames(1);
  EXPECT_EQ(h.scene(), scenes::Finish);
  goThroughLoading(scenes::MainLevel);
  h.frames(1);
  EXPECT_EQ(h.scene(), scenes::Loading);
  EXPECT_GE(h.runUntilScene(scenes::MainLevel, 2.5), 0);
}

}  // namespace
