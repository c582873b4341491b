// What the later levels tell a player who has not played them, with real physics: a machine
// over the mountain road's edge is warned and has a moment to get back, each hand-over says who
// drives now, the hot mix shows its time left and hurries the player before it sets, and the
// paver starts the strip from either lane of the closed road, and no level starts with the
// camera in a yard building.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "engine/vehicle/sightline_fader.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/bays.h"
#include "src/level/fail_reason.h"
#include "src/level/goal_guide.h"
#include "src/level/health.h"
#include "src/level/level_table.h"
#include "src/level/site_notice.h"
#include "src/level/task_progress.h"
#include "src/machines/texture_scrollers.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// Opens level `n` in the play scene, the autopilot at the wheel when `autopilot`.
void openLevel(test::Harness& h, int n, bool autopilot) {
  runOptions().autopilot = autopilot;
  ASSERT_TRUE(h.startLevel(n));
}

eng::VehicleController* vehicle() { return eng::VehicleController::current(); }

// Puts the machine in play at `at` facing `yaw`, standing still.
void place(Vec3 at, float yaw) {
  vehicle()->transform().setPosition(at);
  vehicle()->transform().setLocalEulerAngles({0, yaw, 0});
  auto* body = vehicle()->gameObject().getComponent<eng::Rigidbody>();
  body->setVelocity({});
  body->setAngularVelocity({});
}

bool showing(const char* part) {
  const SiteNotice& n = notice::current.get();
  return n.secondsLeft > 0 && n.text.find(part) != std::string::npos;
}

// The mountain road's first leg runs east at z = -300, 3 m up between x = -60 and -10, 9 m wide.
constexpr Vec3 kOnTheRoad{-40, 3.6f, -300};
constexpr Vec3 kOverTheEdge{-40, 1.0f, -306.5f};  // down the flank beside it

TEST(MountainEdge, ATruckOverTheEdgeIsWarnedAndFailsOnlyAMomentLater) {
  test::Harness h;
  openLevel(h, 17, false);
  place(kOverTheEdge, 180);  // past the barrier, on the flank, facing away from the road
  h.frames(10);
  vehicle()->programmaticInput.throttle = 1;
  double warned = -1;
  ASSERT_TRUE(h.runUntil(
      [&] {
        if (warned < 0 && showing("edge")) warned = eng::Time::time();
        return h.scene() != scenes::MainLevel;
      },
      30));
  ASSERT_GE(warned, 0) << "the truck over the edge is told so";
  EXPECT_TRUE(notice::current.get().urgent);
  EXPECT_EQ(h.scene(), scenes::Fail);
  EXPECT_EQ(lastFailReason.get(), FailReason::OffRoad);
  EXPECT_GE(eng::Time::time() - warned, 1.8) << "the player had a moment to get back";
}

TEST(MountainEdge, ATruckBackOnTheRoadInTimeDrivesOn) {
  test::Harness h;
  openLevel(h, 17, false);
  h.frames(10);
  // Over the edge for a second (held there), then back on the road.
  for (int i = 0; i < 60; ++i) {
    place(kOverTheEdge, 90);
    h.frames(1);
  }
  ASSERT_TRUE(showing("edge"));
  place(kOnTheRoad, 90);
  h.seconds(4);
  EXPECT_EQ(h.scene(), scenes::MainLevel) << "back in time, the level goes on";
  EXPECT_FALSE(showing("edge")) << "the warning goes once the truck is back";
}

// A loaded truck stopped half way up each climb of the mountain road, uphill, no pedal held,
// stays where it stopped: it does not roll back down.
TEST(MountainClimbs, ATruckStoppedOnAClimbHoldsThere) {
  struct Climb {
    Vec3 middle;  // on the road, half way up
    float yaw;    // uphill
  };
  for (Climb c : {Climb{{-80, 1.5f, -300}, 90}, Climb{{9, 4.5f, -300}, 90}, Climb{{-30, 7.5f, -330}, -90},
                  Climb{{-10, 10.5f, -360}, 90}}) {
    SCOPED_TRACE("climb at x " + std::to_string(c.middle.x));
    test::Harness h;
    openLevel(h, 17, false);
    place(c.middle + Vec3{0, 1.2f, 0}, c.yaw);
    h.seconds(2);  // settled on the slope
    ASSERT_EQ(h.scene(), scenes::MainLevel);
    Vec3 stopped = vehicle()->transform().position();
    EXPECT_NEAR(stopped.y, c.middle.y + 1, 1) << "standing on the road";
    h.seconds(4);
    Vec3 d = vehicle()->transform().position() - stopped;
    EXPECT_LT(std::hypot(d.x, d.z), 0.3f) << "rolled back down the climb";
  }
}

TEST(MountainEdge, TheTaskBarCountsTheCratesTaken) {
  test::Harness h;
  openLevel(h, 17, true);
  h.frames(2);
  auto caption = [] { return TaskProgress::instance.get()->caption; };
  EXPECT_EQ(caption(), "Crates 0 / 10");
  ASSERT_TRUE(h.runUntil([&] { return playerHealthbarNew::Health.get() > 0.25f; }, 90));
  h.frames(2);
  EXPECT_EQ(caption(), "Crates 3 / 10");
}

// Each hand-over of the finale names the machine the player drives next.
TEST(FinaleHandOvers, EachSaysWhichMachineIsDrivenNow) {
  test::Harness h;
  openLevel(h, 20, true);
  struct Turn {
    const char* machine;  // the object that takes over
    const char* said;     // the words the player is told
  };
  const std::vector<Turn> turns = {{"DumpTruck", "dump truck"}, {"AsphaltPaver", "paver"}, {"RoadRoller", "roller"}};
  size_t next = 0;
  eng::VehicleController* was = vehicle();
  h.runUntil(
      [&] {
        if (h.scene() != scenes::MainLevel) return true;
        if (vehicle() != was && vehicle()) {
          was = vehicle();
          EXPECT_LT(next, turns.size());
          if (next < turns.size()) {
            EXPECT_EQ(vehicle()->gameObject().name(), turns[next].machine);
            EXPECT_TRUE(showing(turns[next].said)) << "at the hand-over to " << turns[next].machine;
          }
          ++next;
        }
        return false;
      },
      200);
  EXPECT_EQ(next, turns.size());
  EXPECT_EQ(h.scene(), scenes::Finish);
}

// The paver's work done and no one finishing after it: the clock counts the mix down from the
// strip's start, says to hurry with a quarter minute left, and the mix sets as it runs out.
struct MixCase {
  int level;
  const char* stopOnce;  // the machine whose driver gives up once it drives with the mix running
};

class HotMixClock : public ::testing::TestWithParam<MixCase> {};

TEST_P(HotMixClock, CountsDownToTheMomentTheMixSets) {
  test::Harness h;
  openLevel(h, GetParam().level, true);
  eng::Text* clock = nullptr;
  double started = -1, hurried = -1;
  std::string atHurry;
  h.runUntil(
      [&] {
        if (h.scene() != scenes::MainLevel) return true;
        // It gives up where it stands: its pedals let go and the brake on.
        if (started >= 0 && vehicle() && vehicle()->gameObject().name() == GetParam().stopOnce) {
          h.find("LevelLogic")->getComponent<Autopilot>()->setEnabled(false);
          vehicle()->programmaticInput = {.brake = 1};
        }
        if (GameObject* shown = h.find("MixClockText")) clock = shown->getComponent<eng::Text>();
        if (started < 0 && clock) {
          started = eng::Time::time();
          EXPECT_EQ(clock->text, "Mix sets in 60 s");
        }
        if (hurried < 0 && showing("Hurry")) {
          hurried = eng::Time::time();
          atHurry = clock ? clock->text : "";
        }
        return false;
      },
      200);
  ASSERT_GE(started, 0) << "the clock shows once the strip starts";
  ASSERT_GE(hurried, 0) << "the player is hurried before the mix sets";
  EXPECT_NEAR(hurried - started, SandScaleanim::kSeconds - 15, 0.1);
  EXPECT_EQ(atHurry, "Mix sets in 15 s");
  EXPECT_EQ(h.scene(), scenes::Fail);
  EXPECT_EQ(lastFailReason.get(), FailReason::MixSet);
  EXPECT_NEAR(eng::Time::time() - started, SandScaleanim::kSeconds, 0.1) << "the clock ran out as the mix set";
}

// Level 18's paver stops short of the end, level 20's roller never rolls.
INSTANTIATE_TEST_SUITE_P(Levels, HotMixClock, ::testing::Values(MixCase{18, "AsphaltPaver"}, MixCase{20, "RoadRoller"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The closed road is 14 m wide: the paver driven along either lane of it starts the strip.
TEST(ClosedRoad, ThePaverStartsTheStripFromEitherLane) {
  for (float lane : {-4.6f, 0.0f, 4.6f}) {
    SCOPED_TRACE("lane " + std::to_string(lane));
    test::Harness h;
    openLevel(h, 18, false);
    place({-316, 1.0f, -200 + lane}, 90);  // inside the closed section's west end, facing east
    h.frames(5);
    vehicle()->programmaticInput.throttle = 0.6f;
    auto* scroll = h.find("Asphalt1")->getComponent<TextureScroll>();
    EXPECT_TRUE(h.runUntil([&] { return scroll->enabled() || vehicle()->transform().position().x > -290; }, 30));
    EXPECT_TRUE(scroll->enabled()) << "the paver drove over the start";
  }
}

// The yard's buildings stand clear of where each level starts: the follow camera behind the
// machine looks past them, and the sight-line fader hides none of them at the start.
class StartInTheOpen : public ::testing::TestWithParam<int> {};

TEST_P(StartInTheOpen, NoYardBuildingIsFadedAtTheStart) {
  test::Harness h;
  openLevel(h, GetParam(), false);
  h.seconds(1.5);
  auto* fader = eng::Camera::main()->gameObject().getComponent<eng::SightlineFader>();
  ASSERT_NE(fader, nullptr);
  for (const char* name : {"SiteOffice", "Canteen"}) {
    GameObject* building = h.find(name);
    ASSERT_NE(building, nullptr) << name;
    for (eng::MeshRenderer* r : building->getComponentsInChildren<eng::MeshRenderer>())
      EXPECT_FALSE(fader->fading(r)) << name << " hidden at the start";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, StartInTheOpen, ::testing::Values(6, 9, 17, 18, 19, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A first-time player heads straight for the beacon rather than round the quarry's bend: the
// dozer steered at the boulder from its start gets there, stopped by no rock of the pass.
TEST(QuarryPass, ADozerHeadingStraightForTheBeaconReachesTheBoulder) {
  test::Harness h;
  openLevel(h, 6, false);
  GameObject* boulder = h.find("Boulder");
  ASSERT_NE(boulder, nullptr);
  const Vec3 goal = boulder->transform().position();
  auto distance = [&] {
    Vec3 d = goal - vehicle()->transform().position();
    return std::hypot(d.x, d.z);
  };
  double slowSince = -1;
  bool held = false;
  h.runUntil(
      [&] {
        if (h.scene() != scenes::MainLevel || distance() < 4) return true;
        Vec3 to = goal - vehicle()->transform().position(), ahead = vehicle()->transform().forward();
        float turn = std::atan2(ahead.z * to.x - ahead.x * to.z, ahead.x * to.x + ahead.z * to.z);  // + right
        vehicle()->programmaticInput.steer = std::clamp(turn * 2.0f, -1.0f, 1.0f);
        vehicle()->programmaticInput.throttle = 0.8f;
        bool slow = std::abs(vehicle()->speedKmh()) < 1 && eng::Time::time() > 3;
        if (!slow)
          slowSince = -1;
        else if (slowSince < 0)
          slowSince = eng::Time::time();
        held = slowSince >= 0 && eng::Time::time() - slowSince > 2;
        return held;
      },
      60);
  EXPECT_FALSE(held) << "held at " << vehicle()->transform().position().x << ", "
                     << vehicle()->transform().position().z;
  EXPECT_LT(distance(), 4.5f);
}

// Once a level's work has moved on to a later goal, the guide never points back at an earlier
// one: not while the excavator loads the truck, nor while a finish comes.
class GoalsMoveOn : public ::testing::TestWithParam<int> {};

TEST_P(GoalsMoveOn, TheGuideNeverReturnsToAGoalItLeft) {
  test::Harness h;
  openLevel(h, GetParam(), true);
  const std::vector<std::string>& goals = levelRow(GetParam())->goals;
  auto rank = [&](const GameObject* g) {
    return g ? int(std::find(goals.begin(), goals.end(), g->name()) - goals.begin()) : -1;
  };
  int furthest = -1;
  std::vector<std::string> backs;
  h.runUntil(
      [&] {
        if (h.scene() != scenes::MainLevel) return true;
        // What the guide shows, asked afresh: a goal the level has just taken away is none.
        GoalGuide* guide = GoalGuide::instance.get();
        if (!guide || !vehicle()) return false;
        int now = rank(currentGoal(guide->level, goals, vehicle()->transform().position()));
        if (now >= 0 && now < furthest) backs.push_back(goals[size_t(now)]);
        furthest = std::max(furthest, now);
        return false;
      },
      200);
  EXPECT_EQ(h.scene(), scenes::Finish);
  EXPECT_EQ(furthest, int(goals.size()) - 1) << "the guide came to the last goal";
  EXPECT_TRUE(backs.empty()) << "pointed back at " << backs.front();
}

INSTANTIATE_TEST_SUITE_P(Levels, GoalsMoveOn, ::testing::Values(19, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
