// The road-work levels played in the play scene with real physics: the work appears as the
// machine comes to it and not before, the mix sets on a paver that stops, an unlaid span drops
// the truck into the river, and the park button shows only once the truck is parked.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/bays.h"
#include "src/level/fail_reason.h"
#include "src/level/site_notice.h"
#include "src/level/task_progress.h"
#include "src/machines/activation_triggers.h"
#include "src/machines/texture_scrollers.h"
#include "src/scenes/hud/task_done.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;

// Opens level `n` in the play scene with the autopilot at the wheel.
void openLevel(test::Harness& h, int n) {
  runOptions().autopilot = true;
  h.prefs.setInt(keys::CurrentLevel, n);
  h.prefs.setInt(keys::TotalLevelsUnlocked, n);
  h.open(scenes::MainLevel);
}

eng::Vec3 vehicleAt() { return eng::VehicleController::current()->transform().position(); }

// Plays until the scene changes (or `seconds` pass), checking `each` every frame.
void playChecking(test::Harness& h, double seconds, const std::function<void()>& each) {
  h.runUntil(
      [&] {
        if (h.scene() != scenes::MainLevel) return true;
        if (eng::VehicleController::current()) each();
        return false;
      },
      seconds);
}

// The pieces of work a level shows, each by name with the distance along the route (z, or
// -z for a road that runs south) at which its zone stands.
struct Piece {
  const char* name;
  float zoneAt;
};
struct WorkLevel {
  int level;
  bool southwards;
  std::vector<Piece> pieces;
};

class WorkAppears : public ::testing::TestWithParam<WorkLevel> {};

TEST_P(WorkAppears, OnlyAsTheMachineComesToIt) {
  const WorkLevel& w = GetParam();
  test::Harness h;
  openLevel(h, w.level);
  std::vector<bool> shown(w.pieces.size(), false);
  playChecking(h, 150, [&] {
    float along = w.southwards ? -vehicleAt().z : vehicleAt().z;
    for (size_t i = 0; i < w.pieces.size(); ++i) {
      bool now = h.find(w.pieces[i].name) != nullptr;
      if (now && !shown[i]) {
        EXPECT_GT(along + 6, w.pieces[i].zoneAt) << w.pieces[i].name << " shown too early";
      }
      shown[i] = now;
    }
  });
  EXPECT_EQ(h.scene(), scenes::Finish);
  for (size_t i = 0; i < w.pieces.size(); ++i) EXPECT_TRUE(shown[i]) << w.pieces[i].name;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WorkAppears,
    ::testing::Values(WorkLevel{9, false, {{"NewSpan1", -7}, {"NewSpan2", 1.67f}, {"NewSpan3", 10.3f}}},
                      WorkLevel{13, true, {{"Section1", -203}, {"Section2", -192}, {"Section5", -159}}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(Level9, AnUnlaidSpanDropsTheTruckIntoTheRiver) {
  test::Harness h;
  openLevel(h, 9);
  h.frames(1);
  GameObject* marker = h.find("BridgeMarker");
  ASSERT_NE(marker, nullptr);
  marker->getComponent<NewBridgeGround>()->setEnabled(false);
  EXPECT_GE(h.runUntilScene(scenes::Fail, 60), 0);
  EXPECT_EQ(lastFailReason.get(), FailReason::OffRoad);
}

TEST(Level5, TheMixSetsAMinuteAfterTheStartOnAPaverThatStops) {
  test::Harness h;
  openLevel(h, 5);
  h.frames(1);
  h.find("AsphaltEnd")->getComponent<Level5To10finishScript>()->setEnabled(false);  // the end never comes
  GameObject* strip = h.find("Asphalt1");
  ASSERT_NE(strip, nullptr);
  auto* scroll = strip->getComponent<TextureScroll>();
  ASSERT_TRUE(h.runUntil([&] { return scroll->enabled(); }, 30)) << "the start zone starts the strip";
  double started = eng::Time::time();
  double failed = h.runUntilScene(scenes::Fail, 70);
  ASSERT_GE(failed, 0);
  EXPECT_NEAR(failed - started, 59.5, 0.1);
  EXPECT_EQ(lastFailReason.get(), FailReason::MixSet);
}

TEST(Level15, TheParkButtonShowsOnlyOnceTheTruckIsParked) {
  test::Harness h;
  openLevel(h, 15);
  GameObject* bay = nullptr;
  bool everShown = false;
  playChecking(h, 100, [&] {
    if (!bay) bay = h.find("CraneBay");
    bool parked = bay->getComponent<Shipcometag>()->Fronttrigger && bay->getComponent<Shipcometag>()->Backtrigger;
    bool shown = h.find("ParkButton") != nullptr;
    if (shown && !parked) ADD_FAILURE() << "the park button shows with the truck at " << vehicleAt().z;
    everShown = everShown || shown;
  });
  EXPECT_TRUE(everShown);
  EXPECT_EQ(h.scene(), scenes::Finish) << "the autopilot pressed it";
}

TEST(Level15, HoldingTheAcceleratorSetsTheExhaustSmokingTwoSecondsLater) {
  test::Harness h;
  openLevel(h, 15);
  h.frames(2);
  GameObject* gas = h.find("Accelerator");
  ASSERT_NE(gas, nullptr);
  auto* pedal = gas->getComponent<eng::Button>();
  pedal->pointerDown({});
  h.seconds(1.9);
  EXPECT_EQ(h.find("ExhaustSmoke"), nullptr);
  h.seconds(0.2);
  EXPECT_NE(h.find("ExhaustSmoke"), nullptr);
  pedal->pointerCancel();
}

}  // namespace

namespace {

// A roller that leaves the bed and comes back only for the road's last metres has not rolled the
// road: the end tells it so and the level goes on, the bar short of full.
TEST(Level13, TheRoadsEndWithPatchesUnrolledSaysSoAndDoesNotFinish) {
  test::Harness h;
  ASSERT_TRUE(h.startLevel(13));
  auto* roller = eng::VehicleController::current();
  ASSERT_NE(roller, nullptr);
  const eng::Vec3 bend{-80, 0, 130}, end{-72, 0, 98};
  const eng::Vec3 ahead = (end - bend).normalized();
  eng::Vec3 at = end - ahead * 9;
  at.y = roller->transform().position().y + 0.05f;
  roller->transform().setPositionAndRotation(at, eng::Quat::euler(0, std::atan2(ahead.x, ahead.z) * eng::kRad2Deg, 0));
  roller->body()->setVelocity({});
  bool told = false;
  for (int i = 0; i < 60 * 6 && h.scene() == scenes::MainLevel; ++i) {
    roller->programmaticInput = {.throttle = 0.6f};
    h.frames(1);
    told = told || notice::current.get().text == "Missed a patch: roll it";
  }
  EXPECT_EQ(h.scene(), scenes::MainLevel) << "the road's end completed with sections unrolled";
  EXPECT_TRUE(told) << "the end said nothing of the missed patches";
  ASSERT_TRUE(TaskProgress::instance.get());
  EXPECT_LT(TaskProgress::instance.get()->fill(), 0.5f);
}

// The paving levels wait some seconds after the end zone before they finish: the HUD says at
// once that the task is done, with a chime, and not a moment before.
TEST(RoadWorksLevels, TheEndZoneShowsTheTaskDoneWhileTheFinishComes) {
  for (int level : {5, 18}) {
    SCOPED_TRACE(level);
    test::Harness h;
    openLevel(h, level);
    h.frames(2);
    GameObject* badge = nullptr;
    bool early = false;
    int soundsBefore = 0;
    h.runUntil(
        [&] {
          const FinishZone* reached = FinishZone::reached.get().get();
          badge = h.find("TaskDone");
          if (!reached) {
            early = early || badge;
            soundsBefore = eng::Audio::activeSounds();
          }
          return reached != nullptr || h.scene() != scenes::MainLevel;
        },
        200);
    ASSERT_EQ(h.scene(), scenes::MainLevel) << "finished without the end zone";
    EXPECT_FALSE(early) << "the cue showed before the end zone";
    h.frames(1);
    ASSERT_NE(h.find("TaskDone"), nullptr) << "nothing shown at the end zone";
    GameObject* stop = h.find("TaskDoneStop");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->getComponent<eng::Text>()->text, hud::kTaskDoneStopText) << "the driver is not told the driving is over";
    EXPECT_GT(eng::Audio::activeSounds(), soundsBefore) << "no chime";
    double reachedAt = eng::Time::time();
    ASSERT_GE(h.runUntilScene(scenes::Finish, 10), 0);
    EXPECT_GT(eng::Time::time() - reachedAt, 2) << "the wait the cue is for";
  }
}

}  // namespace
