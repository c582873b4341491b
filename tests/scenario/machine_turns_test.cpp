// The levels played by several machines in turn, with real physics and the autopilot at the
// wheel: each machine's turn shows its own task bar, full before the work goes on to the next;
// the truck at the excavator is loaded only once it stands still; the roller's finish waits for
// every stripe of the road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/level_table.h"
#include "src/level/task_progress.h"
#include "src/state/run_options.h"
#include "tests/support/harness.h"

namespace {

struct TurnsCase {
  int level;
  std::vector<std::string> captions;  // the bar's captions, turn by turn
};

class TaskBarsOfTurns : public ::testing::TestWithParam<TurnsCase> {};

TEST_P(TaskBarsOfTurns, EachTurnFillsItsOwnBarBeforeTheNext) {
  const TurnsCase c = GetParam();
  test::Harness h;
  runOptions().autopilot = true;
  ASSERT_TRUE(h.startLevel(c.level));
  std::vector<std::string> seen;
  std::vector<float> lastFill;  // per turn, the fill as it gave way (or as the level ended)
  ASSERT_TRUE(h.runUntil(
      [&] {
        if (h.scene() != scenes::MainLevel) return true;
        const TaskProgress* bar = TaskProgress::instance.get().get();
        if (!bar) return false;
        if (seen.empty() || seen.back() != bar->caption) {
          seen.push_back(bar->caption);
          lastFill.push_back(0);
        }
        lastFill.back() = bar->fill();
        return false;
      },
      levelRow(c.level)->timeLimit));
  EXPECT_EQ(h.scene(), scenes::Finish);
  EXPECT_EQ(seen, c.captions);
  for (size_t i = 0; i < lastFill.size(); ++i)
    EXPECT_FLOAT_EQ(lastFill[i], 1.0f) << "\"" << seen[i] << "\" full before its turn ended";
}

INSTANTIATE_TEST_SUITE_P(Levels, TaskBarsOfTurns,
                         ::testing::Values(TurnsCase{19, {"Landslide cleared", "Truck loaded"}},
                                           TurnsCase{20,
                                                     {"Ground graded", "Base spread", "Asphalt laid", "Road rolled"}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The machine in play, by name; empty when none.
std::string driving() {
  eng::VehicleController* v = eng::VehicleController::current();
  return v ? v->gameObject().name() : "";
}

TEST(MachineTurns, TheTruckIsLoadedOnlyOnceItStandsStillInTheBay) {
  test::Harness h;
  runOptions().autopilot = true;
  ASSERT_TRUE(h.startLevel(19));
  ASSERT_TRUE(h.runUntil([] { return driving() == "DumpTruck"; }, 120));
  eng::VehicleController* truck = eng::VehicleController::current();
  auto* body = truck->gameObject().getComponent<eng::Rigidbody>();
  // The loading holds the truck with a heavy drag from the moment it starts.
  ASSERT_TRUE(h.runUntil([&] { return body->drag > 50; }, 100));
  EXPECT_LT(truck->groundSpeedKmh(), 2.5f) << "the loading starts with the truck standing, not rolling through";
}

TEST(MachineTurns, ARoadLeftWithAnUnrolledStripeDoesNotFinish) {
  test::Harness h;
  runOptions().autopilot = true;
  ASSERT_TRUE(h.startLevel(20));
  ASSERT_TRUE(h.runUntil([] { return driving() == "RoadRoller"; }, 160));
  // The roller takes over on the strip's east end, facing west along it.
  eng::Vec3 at = eng::VehicleController::current()->transform().position();
  eng::Vec3 ahead = eng::VehicleController::current()->transform().forward();
  EXPECT_GT(at.x, 140);
  EXPECT_NEAR(at.z, -330, 1);
  EXPECT_LT(ahead.x, -0.95f) << "facing west, the way it rolls";
  // One stripe's zone gone: the roller cannot roll it however it drives.
  eng::GameObject* stripe = h.find("RoadLinesZone");
  ASSERT_NE(stripe, nullptr);
  stripe->setActive(false);
  h.runUntil([&] { return h.scene() != scenes::MainLevel; }, 60);
  EXPECT_NE(h.scene(), scenes::Finish) << "a stripe unrolled holds the finish back";
}

}  // namespace
