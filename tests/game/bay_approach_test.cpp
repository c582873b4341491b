// What a driver stopped by a bay with neither end in is told: a table of places and headings
// round a bay that is turned and moved off the origin, so a slip between the bay's frame and the
// world's shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "src/level/bays.h"
#include "tests/support/harness.h"

namespace {

using eng::Vec3;

TEST(BayApproach, SaysHowToGetInFromAroundTheBay) {
  struct Case {
    const char* where;
    float along, across, yaw;  // the vehicle's middle and heading in the bay's frame (its open end at -z)
    const char* said;          // null: nothing, it is not by the bay
  };
  // The bay is 10 m long and 4.6 m across: its open end 5 m before its middle.
  const Case cases[] = {
      {"before the open end, facing in, lined up", -9, 0, 0, kDriveStraightInText},
      {"before the open end, facing in, off to the right", -9, 2.2f, 0, kSteerLeftText},
      {"before the open end, facing in, off to the left", -9, -2.2f, 0, kSteerRightText},
      {"before the open end, nose away from it", -8, 0.5f, 180, kEntranceBehindText},
      {"before the open end, off to the left, heading across towards its line", -10, -4, 90, kEntranceAheadText},
      {"beside it on the right, nose towards the closed end", 0, 6, 0, kEntranceBehindText},
      {"beside it on the right, nose towards the open end", 0, 6, 180, kEntranceAheadText},
      {"beside it on the right, nose pointing at it", 0, 6, -90, kEntranceLeftText},
      {"beside it on the left, nose pointing at it", 1, -6, 90, kEntranceRightText},
      {"behind the closed end, facing it", 8, 0, 180, kGoRoundText},
      {"behind the closed end, facing away", 8, 1, 0, kGoRoundText},
      {"far before the open end", -20, 0, 0, nullptr},
      {"well off to a side", 0, 11, 0, nullptr},
      {"far behind the closed end", 14, 0, 180, nullptr},
  };
  test::Harness h;
  eng::GameObject* bay = eng::GameObject::create("Bay");
  bay->transform().setPositionAndRotation({40, 0, -25}, eng::Quat::euler(0, 120, 0));
  eng::GameObject* truck = eng::GameObject::create("Truck");
  const eng::Transform& b = bay->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Vec3 at = b.position() + b.forward() * c.along + b.right() * c.across;
    truck->transform().setPositionAndRotation(at, eng::Quat::euler(0, 120 + c.yaw, 0));
    const char* said = approachHint(b, {4.6f, 10}, truck->transform());
    EXPECT_EQ(std::string(said ? said : "(nothing)"), std::string(c.said ? c.said : "(nothing)"));
    EXPECT_EQ(besideBay(b, {4.6f, 10}, truck->transform()), c.said != nullptr);
  }
}

}  // namespace
