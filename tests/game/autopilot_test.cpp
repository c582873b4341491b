// The autopilot's driver: a pure function of where the vehicle is and the route it follows.
#include <gtest/gtest.h>

#include "src/level/autopilot.h"

namespace {

// A vehicle facing +z, so in these tests a larger z is further along the route. Fields not set
// here keep their defaults; the traffic test sets clearAhead itself.
DriveState at(eng::Vec3 p, float speed = 0, bool stopDone = false) {
  DriveState s;
  s.position = p;
  s.forward = {0, 0, 1};
  s.forwardSpeed = speed;
  s.stopDone = stopDone;
  return s;
}

TEST(AutopilotStep, HoldsAtAStopUntilItIsServedThenDrivesOn) {
  std::vector<RoutePoint> route = {{{0, 0, 10}, false, 20, "ParkButton"}, {{0, 0, 60}, false, 20}};
  // The driver's progress along the route. autopilotStep moves it on, and it has to be kept
  // between calls.
  size_t index = 0;
  eng::VehicleInput in = autopilotStep(at({0, 0, -20}, 5), route, index);
  EXPECT_EQ(index, 0u);
  EXPECT_GT(in.throttle, 0) << "drives to the stop";

  in = autopilotStep(at({0, 0, 9.8f}), route, index);
  EXPECT_EQ(index, 0u) << "a stop is never passed before it is served";
  EXPECT_TRUE(in.handbrake);

  in = autopilotStep(at({0, 0, 9.8f}, 0, /*stopDone=*/true), route, index);
  // Position and speed are the same as in the step before; only stopDone has changed, so that
  // alone releases the stop.
  EXPECT_EQ(index, 1u);
  EXPECT_FALSE(in.handbrake);
  EXPECT_GT(in.throttle, 0);
}

TEST(AutopilotStep, PassesPlainPointsWithoutSlowing) {
  std::vector<RoutePoint> route = {{{0, 0, 10}, false, 20}, {{0, 0, 60}, false, 20}};
  size_t index = 0;
  // Two metres short of the point already counts as reached, and the next point becomes the target
  // in the same step.
  eng::VehicleInput in = autopilotStep(at({0, 0, 8}, 5), route, index);
  EXPECT_EQ(index, 1u);
  EXPECT_GT(in.throttle, 0);
  EXPECT_FALSE(in.handbrake);
}

}  // namespace

namespace {

TEST(AutopilotTraffic, AGapOpensOnlyWhenNoCarIsNearTheWayOrComingToIt) {
  const eng::Vec3 from{0, 0, 10}, to{0, 0, -10};  // across a road along x
  struct Case {
    const char* what;
    CarSeen car;
    bool open;
  } cases[] = {
      {"on the crossing", {{3, 0, 0}, {0, 0, 0}}, false},
      {"coming, inside the gap", {{40, 0, 3}, {-8, 0, 0}}, false},
      {"standing inside the gap", {{40, 0, 3}, {0, 0, 0}}, false},
      {"driving away, inside the gap", {{20, 0, 3}, {8, 0, 0}}, true},
      {"coming, beyond the gap", {{70, 0, -3}, {-8, 0, 0}}, true},
  };
  // The gap is 55: a car coming from x = 40 closes the crossing, one at 70 does not, and one at 20
  // driving away leaves it open.
  for (const Case& c : cases) EXPECT_EQ(trafficGapOpen(from, to, 55, {c.car}), c.open) << c.what;
  EXPECT_TRUE(trafficGapOpen(from, to, 55, {}));
}

TEST(AutopilotTraffic, KeepsItsDistanceToTheCarAheadInItsLane) {
  // One car 30 ahead in the lane, one 5 to the side and one 8 behind; only the first may set the
  // distance.
  std::vector<CarSeen> cars = {{{0, 0, 30}, {}}, {{5, 0, 12}, {}}, {{0, 0, -8}, {}}};
  EXPECT_FLOAT_EQ(clearAheadOf({0, 0, 0}, {0, 0, 1}, cars, 60), 30) << "the other lane and behind do not count";
  std::vector<RoutePoint> route = {{{0, 0, 200}, false, 30}};
  DriveState s = at({0, 0, 0}, 5);
  s.clearAhead = 30;
  size_t index = 0;
  EXPECT_GT(autopilotStep(s, route, index).throttle, 0) << "well behind: drives on";
  s.forwardSpeed = 8;
  // At 8 m/s, 16 m is two seconds of driving, against six seconds in the step before.
  s.clearAhead = 16;
  eng::VehicleInput close = autopilotStep(s, route, index);
  EXPECT_EQ(close.throttle, 0);
  EXPECT_GT(close.brake, 0) << "too close at speed: brakes";
}

}  // namespace
