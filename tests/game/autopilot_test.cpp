// The autopilot's driver: a pure function of where the vehicle is and the route it follows.
#include <gtest/gtest.h>

#include "src/level/autopilot.h"

namespace {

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
  size_t index = 0;
  eng::VehicleInput in = autopilotStep(at({0, 0, -20}, 5), route, index);
  EXPECT_EQ(index, 0u);
  EXPECT_GT(in.throttle, 0) << "drives to the stop";

  in = autopilotStep(at({0, 0, 9.8f}), route, index);
  EXPECT_EQ(index, 0u) << "a stop is never passed before it is served";
  EXPECT_TRUE(in.handbrake);

  in = autopilotStep(at({0, 0, 9.8f}, 0, /*stopDone=*/true), route, index);
  EXPECT_EQ(index, 1u);
  EXPECT_FALSE(in.handbrake);
  EXPECT_GT(in.throttle, 0);
}

TEST(AutopilotStep, PassesPlainPointsWithoutSlowing) {
  std::vector<RoutePoint> route = {{{0, 0, 10}, false, 20}, {{0, 0, 60}, false, 20}};
  size_t index = 0;
  eng::VehicleInput in = autopilotStep(at({0, 0, 8}, 5), route, index);
  EXPECT_EQ(index, 1u);
  EXPECT_GT(in.throttle, 0);
  EXPECT_FALSE(in.handbrake);
}

}  // namespace
