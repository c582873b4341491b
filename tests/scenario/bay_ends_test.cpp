// A truck that keeps creeping on at walking pace past the middle of a bay whose end has nothing
// behind it comes to rest against the bay's kerb, parked, not out beyond it. Real physics.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/rigidbody.h"
#include "tests/scenario/course.h"

namespace {

struct CreepOn {
  const char* name;
  int level;
  size_t keep;               // the level's own route up to this many of its points
  RoutePoint beyond;         // then on at walking pace to here, past the bay's end
  const char* parkedButton;  // what shows once both sensors are inside
};

class BayEnds : public ::testing::TestWithParam<CreepOn> {};

TEST_P(BayEnds, HoldATruckThatCreepsOn) {
  const CreepOn& w = GetParam();
  const LevelRow& c = *levelRow(w.level);
  std::vector<RoutePoint> route(c.route.begin(), c.route.begin() + long(w.keep));
  route.push_back(w.beyond);
  test::Harness h;
  test::registerCourse(h, c, route);
  h.open("Course");
  // Parked is both sensors in and the truck at rest: passing through shows the button only
  // while it still moves.
  auto parked = [&] {
    eng::GameObject* button = h.find(w.parkedButton);
    auto* truck = eng::VehicleController::current();
    return button && button->activeInHierarchy() && truck && truck->body()->speed() < 0.2f;
  };
  bool stopped = h.runUntil(parked, c.timeLimit);
  eng::Vec3 p = eng::VehicleController::current()->transform().position();
  EXPECT_TRUE(stopped) << "the truck ended at " << p.x << ", " << p.z;
}

INSTANTIATE_TEST_SUITE_P(Levels, BayEnds,
                         ::testing::Values(
                             // Up through the yard gates and on past the crane's bay towards the fence.
                             CreepOn{
                                 "Level15CraneBay", 15, 5, {.position = {200, 0, 286}, .speedKmh = 6}, "ParkButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
