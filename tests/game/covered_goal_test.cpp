// Where the marker of a goal hidden under a control goes, on the 1280 x 720 layout: just outside
// the control that hides it, on the side towards the middle of the screen, clear of its
// neighbours, pointing back at the goal.
#include <gtest/gtest.h>

#include <cmath>

#include "src/scenes/hud/covered_goal.h"

namespace {

using eng::Rect;
using eng::Vec2;

const Rect kGas{1108, 32, 140, 260}, kBrake{928, 32, 140, 200}, kLeft{32, 32, 150, 150}, kMap{1048, 342, 200, 200};
const Vec2 kMiddle{640, 360};

TEST(CoverMarker, SitsOutsideTheControlThatHidesTheGoalAndPointsAtIt) {
  struct Case {
    const char* how;
    Vec2 target;
    std::vector<Rect> covers;
  };
  const Case cases[] = {
      {"high under the gas pedal", {1150, 270}, {kGas, kBrake}},
      {"low under the gas pedal, the brake in the way", {1120, 60}, {kGas, kBrake}},
      {"under the left arrow", {100, 100}, {kLeft}},
      {"under the corner map", {1200, 500}, {kMap, kGas}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::optional<hud::CoverMarker> m = hud::coverMarker(c.target, c.covers, kMiddle, 40);
    ASSERT_TRUE(m);
    for (const Rect& r : c.covers) EXPECT_FALSE(r.contains(m->at)) << "on a control";
    Vec2 to = c.target - m->at;
    EXPECT_GT((std::cos(m->angle) * to.x + std::sin(m->angle) * to.y) / to.length(), 0.99f) << "points at the goal";
    EXPECT_LT((m->at - kMiddle).length(), (c.target - kMiddle).length()) << "towards the middle";
    EXPECT_LT(to.length(), 420) << "near the control";
  }
}

TEST(CoverMarker, NoneForAGoalInTheClear) {
  EXPECT_FALSE(hud::coverMarker({640, 300}, {kGas, kBrake, kLeft, kMap}, kMiddle, 40));
  EXPECT_FALSE(hud::coverMarker({1100, 300}, {kGas, kBrake}, kMiddle, 40)) << "just beside the pedal";
}

}  // namespace
