// Each level's course with real physics: the autopilot drives its vehicle along the level's
// route, through the player's inputs, into the level's finish.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/scenario/course.h"

namespace {

class LevelRoutes : public ::testing::TestWithParam<int> {};

TEST_P(LevelRoutes, TheAutopilotFinishesWellInsideTheLimit) {
  const LevelRow& c = *levelRow(GetParam());
  test::Harness h;
  double limit = c.timeLimit;
  double at = test::driveCourse(h, c, c.route);
  ASSERT_GE(at, 0);
  std::printf("level %d finished after %.1f s of %g\n", c.number, at, limit);
  EXPECT_LT(at, 0.5 * limit) << "half the limit leaves a slower player room";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRoutes, ::testing::ValuesIn(playableLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
