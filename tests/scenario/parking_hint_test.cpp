// A truck stopped askew or off to a side with one end in level 1's bay is told which way to
// steer, going forwards or backing, and doing what it is told (a crawl on with that lock) brings
// the line it is on closer to the bay's middle. Real physics throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "src/level/bay_signal.h"
#include "tests/scenario/bay_stand.h"

namespace {

using eng::GameObject;
using eng::Vec3;

struct Case {
  const char* how;
  float along, across, yaw;  // the truck's middle and heading in the bay's frame (its mouth at -z)
  const char* said;
};

// Where the truck's line crosses the bay's middle, sideways from its centre line, m: it goes in
// along its heading when nose in, against it when backing.
float missAtTheMiddle(const eng::Transform& bay, const eng::Transform& truck, bool backing) {
  Vec3 at = bay.inverseTransformPoint(truck.position());
  Vec3 go = bay.inverseTransformDirection(truck.forward()) * (backing ? -1.0f : 1.0f);
  return at.x + go.x / go.z * (0 - at.z);
}

TEST(ParkingHint, SaysWhichWayToSteerAndFollowingItLinesTheTruckUp) {
  const Case cases[] = {
      {"nose in, off to the right", -5, 1.9f, 0, kSteerLeftText},
      {"nose in, off to the left", -5, -1.9f, 0, kSteerRightText},
      {"nose in, pointing right", -4.5f, 0, 30, kSteerLeftText},
      {"nose in, pointing left", -4.5f, 0, -30, kSteerRightText},
      {"nose in, right and pointing further right", -4.5f, 0.5f, 30, kSteerLeftText},
      {"backing, off to the right", -5, 1.5f, 180, kSteerRightText},
      {"backing, off to the left", -5, -1.5f, 180, kSteerLeftText},
      {"backing, tail pointing right", -4.5f, 0, 210, kSteerRightText},
      {"backing, tail pointing left", -4.5f, 0, 150, kSteerLeftText},
      {"backing, right and tail pointing further right", -4.5f, 0.4f, 210, kSteerRightText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    test::Harness h;
    GameObject* bay = test::standInLevelOnesBay(h, c.along, c.across, c.yaw);
    ASSERT_NE(bay, nullptr);
    auto* v = eng::VehicleController::current();
    const eng::Transform& b = bay->transform();
    h.seconds(1.3);
    ASSERT_EQ(bay->getComponent<BaySignal>()->state(), BayState::OneEnd) << "one end in";
    std::string said = test::drivingHint(h);
    EXPECT_EQ(said, c.said);

    // Do as told for two metres at a crawl: the line the truck is on comes towards the middle.
    bool backing = std::fabs(c.yaw) > 90;
    float before = std::fabs(missAtTheMiddle(b, v->transform(), backing));
    float steer = said == kSteerRightText ? 1.0f : said == kSteerLeftText ? -1.0f : 0.0f;
    Vec3 from = v->transform().position();
    for (int i = 0; i < 60 * 8 && (v->transform().position() - from).length() < 2; ++i) {
      bool crawl = v->speedKmh() < 3;
      v->programmaticInput = backing ? eng::VehicleInput{.brake = crawl ? 1.0f : 0.0f, .steer = steer}
                                     : eng::VehicleInput{.throttle = crawl ? 1.0f : 0.0f, .steer = steer};
      h.frames(1);
    }
    float after = std::fabs(missAtTheMiddle(b, v->transform(), backing));
    std::printf("%-44s %-22s miss %.2f m -> %.2f m\n", c.how, said.c_str(), before, after);
    EXPECT_LT(after, before * 0.85f) << "it straightens into the bay";
  }
}

}  // namespace
