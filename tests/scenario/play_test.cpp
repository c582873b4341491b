// Whole levels played headless with real physics, from the level selection to a result screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/flow/scene_names.h"
#include "src/level/goal_guide.h"
#include "src/level/autopilot.h"
#include "src/level/game_manager.h"
#include "src/level/health.h"
#include "src/level/level_table.h"
#include "src/level/time_manager.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"
#include "tests/support/harness.h"
#include "tests/support/program.h"

namespace {

using test::Harness;

// Opens the level selection with `unlocked` levels and presses the button of `level`.
void chooseLevel(Harness& h, int level, int unlocked) {
  h.prefs.setInt(keys::TotalLevelsUnlocked, unlocked);
  h.prefs.setInt(keys::isFirstTime, 2);
  h.open(scenes::LevelSelection);
  h.frames(2);
  ASSERT_TRUE(h.press("Level" + std::to_string(level)));
  ASSERT_GE(h.runUntilScene(scenes::MainLevel, 3), 0);
}

class PlayedByTheAutopilot : public ::testing::TestWithParam<int> {};

TEST_P(PlayedByTheAutopilot, ReachesTheLevelCompleteScreenAndUnlocksTheNext) {
  int level = GetParam();
  Harness h;
  runOptions().autopilot = true;
  chooseLevel(h, level, level);
  double opened = eng::Time::time();
  double limit = TimeManager::limitFor(level);
  double finished = h.runUntilScene(scenes::Finish, limit * 2);  // real frames; the help panel is frozen time
  ASSERT_GE(finished, 0) << "level " << level << " did not finish";
  std::printf("level %d: finished after %.1f s of game time (limit %g)\n", level, finished - opened, limit);
  EXPECT_LT(finished - opened, 0.5 * limit) << "half the limit leaves a slower player room";
  EXPECT_EQ(h.prefs.getInt(keys::TotalLevelsUnlocked), level + 1);
  EXPECT_EQ(h.prefs.getInt(keys::CurrentLevel), level);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayedByTheAutopilot, ::testing::ValuesIn(playableLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Dismisses the help panels of the open level, as a player would.
void dismissHelp(Harness& h) {
  while (eng::GameObject* ok = h.find("HelpOK")) {
    ASSERT_TRUE(h.press("HelpOK"));
    h.frames(1);
    if (h.find("HelpOK") == ok) break;
  }
  ASSERT_EQ(eng::Time::timeScale(), 1.0f);
}

// Level `n` opened from the level selection with its help dismissed: its vehicle, ready to drive.
eng::VehicleController* startDriving(Harness& h, int n) {
  chooseLevel(h, n, n);
  dismissHelp(h);
  return eng::VehicleController::current();
}

// The level-failed screen says what ended the level.
void expectFailScreenSays(Harness& h, const std::string& why) {
  ASSERT_EQ(h.scene(), scenes::Fail);
  h.frames(1);
  eng::GameObject* reason = h.find("FailReason");
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(reason->getComponent<eng::Text>()->text, why);
}

TEST(LevelFails, WhenTheTimeRunsOut) {
  Harness h;
  chooseLevel(h, 1, 1);
  dismissHelp(h);
  h.seconds(149);
  EXPECT_EQ(h.scene(), scenes::MainLevel);
  EXPECT_GE(h.runUntilScene(scenes::Fail, 2), 0);
  EXPECT_TRUE(h.log.has("Fail.."));
  EXPECT_EQ(h.prefs.getInt(keys::TotalLevelsUnlocked), 1) << "failing never changes the progress";
  expectFailScreenSays(h, "Time is up");
}

TEST(LevelFails, TheFailScreenSaysSoCloseOnlyToAPlayerWhoNearlyMadeIt) {
  struct Case {
    float metresShort;  // where the truck waits out the clock, short of the bay; 0: at the start
    const char* line;
  };
  for (Case c :
       {Case{0, "Level 1 \u2014 you know the way now. Try again!"}, Case{12, "Level 1 \u2014 so close! Try again."}}) {
    SCOPED_TRACE(c.metresShort);
    Harness h;
    eng::VehicleController* truck = startDriving(h, 1);
    ASSERT_NE(truck, nullptr);
    eng::GameObject* bay = h.find("Bay");
    ASSERT_NE(bay, nullptr);
    if (c.metresShort > 0) {
      eng::Vec3 b = bay->transform().position();
      truck->transform().setPositionAndRotation({b.x - c.metresShort, 0.8f, b.z}, eng::Quat::euler(0, 90, 0));
      truck->body()->setVelocity({});
    }
    truck->programmaticInput = {.handbrake = true};
    ASSERT_GE(h.runUntilScene(scenes::Fail, 160), 0);
    h.frames(1);
    EXPECT_EQ(h.find("LevelLine")->getComponent<eng::Text>()->text, c.line);
  }
}

// Standing by the first of a level's goals is not nearly done: a truck that waits out level 8's
// clock beside its first crate, none taken, is not told "so close".
TEST(LevelFails, BesideTheFirstOfManyGoalsIsNotSoClose) {
  Harness h;
  eng::VehicleController* truck = startDriving(h, 8);
  ASSERT_NE(truck, nullptr);
  h.frames(2);
  GoalGuide* guide = GoalGuide::instance.get();
  ASSERT_TRUE(guide && guide->goal);
  eng::Vec3 crate = guide->goal->transform().position();
  truck->transform().setPositionAndRotation({crate.x - 10, 0.8f, crate.z}, eng::Quat::euler(0, 90, 0));
  truck->body()->setVelocity({});
  truck->programmaticInput = {.handbrake = true};
  ASSERT_GE(h.runUntilScene(scenes::Fail, 160), 0);
  h.frames(1);
  EXPECT_EQ(h.find("LevelLine")->getComponent<eng::Text>()->text, "Level 8 \u2014 you know the way now. Try again!");
}

// A first-time driver who keeps the gas down the quarry road and never turns: the crash barrier
// across the junction's far verge stops the truck on the highway's edge, not out in the fields.
TEST(LevelTen, ATruckThatComesDownTheQuarryRoadTooFastStopsAtTheFarVerge) {
  Harness h;
  eng::VehicleController* truck = startDriving(h, 10);
  ASSERT_NE(truck, nullptr);
  truck->programmaticInput = {.throttle = 1};
  float southmost = 1e9f;
  h.runUntil(
      [&] {
        if (h.scene() != scenes::MainLevel || !eng::VehicleController::current()) return true;
        if (eng::GameObject* ok = h.find("WarningOK")) h.press(ok->name());
        southmost = std::min(southmost, truck->transform().position().z);
        return false;
      },
      30);
  EXPECT_LT(southmost, 212) << "the truck reached the highway";
  EXPECT_GT(southmost, 198) << "past the far verge, out in the fields";
}

TEST(LevelFails, WhenTheRollerDrivesIntoTheDitch) {
  Harness h;
  eng::VehicleController* roller = startDriving(h, 2);
  ASSERT_NE(roller, nullptr);
  roller->programmaticInput = {.throttle = 0.8f, .steer = 1.0f};  // hard right, off the fresh road
  EXPECT_GE(h.runUntilScene(scenes::Fail, 30), 0);
  expectFailScreenSays(h, "Off the road");
}

TEST(LevelFails, OnTheFifthCrashIntoAnObstacle) {
  Harness h;
  eng::VehicleController* truck = startDriving(h, 3);
  ASSERT_NE(truck, nullptr);
  eng::GameObject* block = h.find("Block1");
  ASSERT_NE(block, nullptr);
  eng::Vec3 b = block->transform().position();
  for (int hit = 1; hit <= 5; ++hit) {
    // Line up in front of the block, nose to it, and drive in.
    truck->transform().setPositionAndRotation({b.x, 0.8f, b.z + 10}, eng::Quat::euler(0, 180, 0));
    truck->body()->setVelocity({});
    truck->body()->setAngularVelocity({});
    float before = playerHealthbar::Health;
    truck->programmaticInput = {.throttle = 0.6f};
    ASSERT_TRUE(h.runUntil([&] { return playerHealthbar::Health < before || h.scene() != scenes::MainLevel; }, 15))
        << "hit " << hit;
    if (h.scene() != scenes::MainLevel) break;  // the truck went with the scene
    truck->programmaticInput = {};
    if (hit < 5) {
      EXPECT_EQ(playerHealthbar::Health.get(), 100 - 20.0f * hit);
      h.seconds(5.5);  // the block's guard time
      EXPECT_EQ(h.scene(), scenes::MainLevel) << "after hit " << hit;
    }
  }
  EXPECT_LE(playerHealthbar::Health.get(), 0.0f);
  EXPECT_GE(h.runUntilScene(scenes::Fail, 1), 0);
  expectFailScreenSays(h, "The truck is wrecked");
}

// Barriers line the mountain road (a truck steered at them is held, see the course guards), so
// a truck over the drop is one that got past them, here set down beside the first leg.
TEST(LevelFails, WhenTheTruckDropsOffTheMountainRoad) {
  Harness h;
  eng::VehicleController* truck = startDriving(h, 17);
  ASSERT_NE(truck, nullptr);
  truck->transform().setPositionAndRotation({-40, 4, -307.5f}, eng::Quat::euler(0, 180, 0));
  truck->body()->setVelocity({0, 0, -4});
  truck->programmaticInput = {.throttle = 0.7f};  // on, away from the road, into the gorge
  EXPECT_GE(h.runUntilScene(scenes::Fail, 20), 0);
  expectFailScreenSays(h, "Off the road");
}

// A truck that slides off the edge at walking pace can come to rest on its side against the rock
// flank, above the valley floor: that too is off the road, not a truck stuck for good.
TEST(LevelFails, WhenTheTruckHangsOnTheMountainRoadsFlank) {
  Harness h;
  eng::VehicleController* truck = startDriving(h, 17);
  ASSERT_NE(truck, nullptr);
  // Beside the second leg (its road 7.5 m up at x -30, its south edge at z -334.5), on its side,
  // its body two metres under the road, held still against the flank.
  auto* body = truck->gameObject().getComponent<eng::Rigidbody>();
  body->setKinematic(true);
  truck->transform().setPositionAndRotation({-30, 5.5f, -336}, eng::Quat::euler(0, 90, 90));
  EXPECT_GE(h.runUntilScene(scenes::Fail, 3), 0);
  expectFailScreenSays(h, "Off the road");
}

// The part of level `n` named `name`: how many there are and how many of them show.
std::pair<int, int> shownOf(int n, const std::string& name) {
  std::pair<int, int> shownAndAll{0, 0};
  std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* o) {
    if (o->name() == name) {
      ++shownAndAll.second;
      if (o->activeInHierarchy()) ++shownAndAll.first;
    }
    for (const auto& child : o->children()) walk(child.get());
  };
  walk(GameManager::Instance.get()->Level[size_t(n)]);
  return shownAndAll;
}

TEST(NightPour, TheStreetIsDarkWhileThePourLastsAndTheResultIsInDaylight) {
  const eng::RenderSettings day;
  Harness h;
  chooseLevel(h, 16, 16);
  dismissHelp(h);
  const eng::RenderSettings& s = h.world.module<eng::Renderer>().settings;
  auto brightness = [](eng::Color c) { return c.r + c.g + c.b; };
  EXPECT_LT(brightness(s.skyZenith), brightness(day.skyZenith) / 3);
  EXPECT_LT(brightness(s.ambientSky), brightness(day.ambientSky));
  EXPECT_GT(brightness(s.ambientSky), 0.5f) << "dark, never black: the street must read";
  eng::GameObject* sun = h.find("Sun");
  ASSERT_NE(sun, nullptr);
  EXPECT_LT(sun->getComponent<eng::Light>()->intensity, 0.5f);
  EXPECT_GT(shownOf(16, "LightPool").first, 20) << "street lamps and headlights light the road";

  eng::loadScene(scenes::Finish);
  ASSERT_GE(h.runUntilScene(scenes::Finish, 1), 0);
  EXPECT_EQ(s.skyZenith, day.skyZenith);
  EXPECT_EQ(s.skyHorizon, day.skyHorizon);
  EXPECT_EQ(s.fogColor, day.fogColor);
  EXPECT_EQ(s.ambientSky, day.ambientSky);
}

TEST(Landslide, TheRocksHoldTheTruckUntilTheDozerHasShovedThemAway) {
  Harness h;
  chooseLevel(h, 19, 19);
  dismissHelp(h);
  ASSERT_EQ(eng::VehicleController::current()->gameObject().name(), "Dozer");
  // Skip the dozer's turn: the truck drives straight up the valley into the slide.
  auto* truck = h.find("DumpTruck")->getComponent<eng::VehicleController>();
  truck->makeCurrent();
  truck->programmaticInput = {.throttle = 0.8f};
  h.seconds(40);
  EXPECT_LT(truck->transform().position().z, -190) << "the truck pushed through the slide";
}

TEST(Finale, EachLayerOfTheNewRoadShowsOnItsMachinesTurnAndTheRoadEndsComplete) {
  Harness h;
  runOptions().autopilot = true;
  chooseLevel(h, 20, 20);
  auto inPlay = [&](const char* name) {
    eng::VehicleController* v = eng::VehicleController::current();
    return v && v->gameObject().name() == name;
  };
  const char* layers[] = {"GradedBed", "BaseCourse", "RoadLines"};
  for (const char* layer : layers) EXPECT_EQ(shownOf(20, layer), std::make_pair(0, 5)) << layer;
  ASSERT_TRUE(h.runUntil([&] { return inPlay("DumpTruck"); }, 60));
  EXPECT_EQ(shownOf(20, "GradedBed"), std::make_pair(5, 5)) << "the dozer graded the whole bed";
  EXPECT_EQ(shownOf(20, "BaseCourse").first, 0) << "the base waits for the truck";
  ASSERT_TRUE(h.runUntil([&] { return inPlay("AsphaltPaver"); }, 60));
  EXPECT_EQ(shownOf(20, "BaseCourse"), std::make_pair(5, 5));
  ASSERT_TRUE(h.runUntil([&] { return inPlay("RoadRoller"); }, 60));
  EXPECT_EQ(shownOf(20, "RoadLines").first, 0) << "the lines wait for the roller";
  ASSERT_TRUE(h.runUntil([&] { return h.scene() != scenes::MainLevel || shownOf(20, "RoadLines").first == 5; }, 60));
  ASSERT_EQ(h.scene(), scenes::MainLevel) << "the level ended before the roller had lined the whole road";
  EXPECT_GE(h.runUntilScene(scenes::Finish, 10), 0) << "rolled before the mix set";
}

TEST(PauseMenu, EveryButtonByName) {
  Harness h;
  chooseLevel(h, 1, 1);
  dismissHelp(h);
  auto shown = [&](const char* name) { return h.find(name) != nullptr; };

  ASSERT_TRUE(h.press("Pause"));
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_TRUE(shown("ResumeMenuParent"));
  EXPECT_FALSE(shown("Pause"));
  EXPECT_FALSE(shown("mobilecontrols"));

  ASSERT_TRUE(h.press("Steer"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(eng::mobileControlMode.get(), int(eng::kSteeringWheel));
  EXPECT_TRUE(shown("mobilecontrols"));
  EXPECT_FALSE(shown("ResumeMenuParent"));

  ASSERT_TRUE(h.press("Pause"));
  ASSERT_TRUE(h.press("Arrow"));
  EXPECT_EQ(eng::mobileControlMode.get(), int(eng::kTouchButtons));

  ASSERT_TRUE(h.press("Pause"));
  ASSERT_TRUE(h.press("Resume"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(shown("Pause"));
  EXPECT_TRUE(shown("mobilecontrols"));

  // The back key pauses without touching the driving controls, and resumes.
  eng::Input::get().setKey(eng::Key::Escape, true);
  h.frames(1);
  eng::Input::get().setKey(eng::Key::Escape, false);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_TRUE(shown("ResumeMenuParent"));
  EXPECT_TRUE(shown("mobilecontrols"));
  eng::Input::get().setKey(eng::Key::Escape, true);
  h.frames(1);
  eng::Input::get().setKey(eng::Key::Escape, false);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);

  ASSERT_TRUE(h.press("Pause"));
  ASSERT_TRUE(h.press("Retry"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  h.frames(1);
  EXPECT_EQ(h.scene(), scenes::Loading);
  ASSERT_GE(h.runUntilScene(scenes::MainLevel, 3), 0);
  EXPECT_EQ(h.prefs.getInt(keys::CurrentLevel), 1) << "a retry replays the same level";

  dismissHelp(h);
  ASSERT_TRUE(h.press("Pause"));
  ASSERT_TRUE(h.press("Home"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_GE(h.runUntilScene(scenes::MenuNew, 3), 0);
}

TEST(GameProgram, TheAutopilotFinishesLevelOneFromTheCommandLine) {
  auto dir = test::freshFolder("autopilot");
  std::string cmd = std::string(GW_GAME_BINARY) + " --headless --prefs " + dir.string() +
                    " --level 1 --autopilot --frames 6000 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 256> buf{};
  std::string out;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(out, "scene: Finish\n");
}

}  // namespace

// Level 1's truck up to speed on its straight depot road, then steered right for `frames` frames
// (by the key, or by a full steer at once as the keys once gave); the turn of its heading in
// degrees once it has run on straight for a while.
float headingAfterATap(int frames, bool byTheKey) {
  Harness h;
  chooseLevel(h, 1, 1);
  dismissHelp(h);
  eng::VehicleController* truck = eng::VehicleController::current();
  eng::Input& in = eng::Input::get();
  in.reset();
  in.setKey(eng::Key::W, true);
  EXPECT_TRUE(h.runUntil([&] { return truck->speedKmh() > 35; }, 20));
  float before = truck->transform().eulerAngles().y;
  if (byTheKey) {
    in.setKey(eng::Key::Right, true);
  } else {
    truck->programmaticInput.steer = 1;
  }
  h.frames(frames);
  in.setKey(eng::Key::Right, false);
  truck->programmaticInput.steer = 0;
  h.seconds(1.5);
  EXPECT_EQ(h.scene(), scenes::MainLevel);
  float turn = eng::wrapAngle180(truck->transform().eulerAngles().y - before);
  in.reset();
  return turn;
}

TEST(KeySteering, AQuickTapAtSpeedTurnsTheTruckAFewDegreesNotAFullLockSwing) {
  constexpr int kTap = 12;  // a fifth of a second
  float tapped = headingAfterATap(kTap, true);
  float allAtOnce = headingAfterATap(kTap, false);
  std::printf("a tap turns the truck %.1f degrees; the same at full steer %.1f\n", tapped, allAtOnce);
  EXPECT_GT(tapped, 0.5f) << "the tap steers right";
  EXPECT_LT(tapped, 4) << "a small correction";
  EXPECT_GT(allAtOnce, 1.6f * tapped) << "full steer the moment the key goes down swings much further";
}
