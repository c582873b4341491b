// Levels played with real physics along the ways a first-time player takes that are not the
// level's own route: in at a bay's other end, up to a gate off the road's middle, into a yard at a slant. Each still
// finishes, inside the level's limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tests/scenario/course.h"

namespace {

struct WayIn {
  const char* name;
  int level;
  // The level's own route up to this many of its points, then these.
  size_t keep;
  std::vector<RoutePoint> then;
};

class WaysIn : public ::testing::TestWithParam<WayIn> {};

TEST_P(WaysIn, StillFinishTheLevel) {
  const WayIn& w = GetParam();
  const LevelRow& c = *levelRow(w.level);
  std::vector<RoutePoint> route(c.route.begin(), c.route.begin() + long(w.keep));
  route.insert(route.end(), w.then.begin(), w.then.end());
  test::Harness h;
  double at = test::driveCourse(h, c, route);
  ASSERT_GE(at, 0) << "the level finishes";
  std::printf("%s finished after %.1f s of %d\n", w.name, at, c.timeLimit);
}

INSTANTIATE_TEST_SUITE_P(Levels, WaysIn,
                         ::testing::Values(
                             // Loaded, the truck leaves the haul road for the grass, runs on past the finish bay's
                             // fenced far end, and comes round south of it back to its mouth.
                             WayIn{"Level11FinishFromItsFarEnd",
                                   11,
                                   9,
                                   {{.position = {-175, 0, 150}, .speedKmh = 20},
                                    {.position = {-150, 0, 158}, .speedKmh = 16},
                                    {.position = {-133, 0, 158}, .speedKmh = 12},
                                    {.position = {-126, 0, 155}, .speedKmh = 10},
                                    {.position = {-124, 0, 147}, .speedKmh = 10},
                                    {.position = {-126, 0, 131}, .speedKmh = 10},
                                    {.position = {-140, 0, 126}, .speedKmh = 12},
                                    {.position = {-162, 0, 127}, .speedKmh = 12},
                                    {.position = {-170, 0, 134}, .speedKmh = 10},
                                    {.position = {-164, 0, 140}, .speedKmh = 8},
                                    {.position = {-150, 0, 140}, .speedKmh = 8}}},
                             // Off the highway at a slant, up the yard road's left edge and through the gates four
                             // and a half metres left of their middle, on to the crane.
                             WayIn{"Level15GatesFromTheRoadsEdge",
                                   15,
                                   1,
                                   {{.position = {190, 0, 209}, .speedKmh = 14},
                                    {.position = {194.3f, 0, 225}, .speedKmh = 12},
                                    {.position = {195.5f, 0, 240}, .speedKmh = 12},
                                    {.position = {199, 0, 254}, .speedKmh = 12},
                                    {.position = {200, 0, 266}, .speedKmh = 6, .press = "ParkButton"}}},
                             // The pipe truck turns off the highway late, nearly level with the crane's lane, and
                             // swings into the yard's mouth at a slant.
                             WayIn{"Level12YardTurnedIntoLate",
                                   12,
                                   1,
                                   {{.position = {262, 0, 208}, .speedKmh = 12},
                                    {.position = {266, 0, 201}, .speedKmh = 8},
                                    {.position = {268, 0, 190}, .speedKmh = 10},
                                    {.position = {268, 0, 183}, .speedKmh = 8},
                                    {.position = {268, 0, 176}, .speedKmh = 6}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
