// Level 11's quarry with real physics: a truck that leaves the highway early, where the guide
// arrow first bends towards the quarry, and heads straight south is stopped by the verge fence
// well short of the excavator, whose tracks stand straight ahead of it; and the finish bay counts
// the loaded truck parked once it has stopped in it, not while it crosses at speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/site_notice.h"
#include "src/machines/load_truck.h"
#include "tests/scenario/bay_stand.h"
#include "tests/support/harness.h"

namespace {

TEST(QuarryLane, ATruckThatTurnsInEarlyMeetsTheFenceNotTheExcavator) {
  for (float x : {-228.0f, -224.0f, -219.0f}) {
    SCOPED_TRACE(testing::Message() << "south from x = " << x);
    test::Harness h;
    ASSERT_TRUE(h.startLevel(11));
    eng::GameObject* digger = h.find("Crane");
    ASSERT_NE(digger, nullptr);
    auto* truck = eng::VehicleController::current();
    ASSERT_NE(truck, nullptr);
    eng::Vec3 at = truck->transform().position();
    truck->transform().setPositionAndRotation({x, at.y + 0.05f, 211}, eng::Quat::euler(0, 180, 0));
    truck->body()->setVelocity({});
    truck->body()->setAngularVelocity({});
    const eng::Vec3 d0 = digger->transform().position();
    float nearest = 1e9f;
    for (int i = 0; i < 60 * 8; ++i) {
      truck->programmaticInput = {.throttle = 0.6f};
      h.frames(1);
      eng::Vec3 d = truck->transform().position() - d0;
      nearest = std::min(nearest, std::hypot(d.x, d.z));
    }
    eng::Vec3 end = truck->transform().position();
    std::printf("from x %.0f: stopped at %.1f, %.1f, nearest the excavator %.1f m\n", x, end.x, end.z, nearest);
    EXPECT_GT(nearest, 14) << "centre to centre: held at the verge, clear of the digger's reach";
  }
}

// Opens level 11 with the truck loaded and the finish bay showing, as the loaded panel's button
// leaves them; the bay, or null.
eng::GameObject* openAtTheFinishBay(test::Harness& h) {
  if (!h.startLevel(11)) return nullptr;
  TruckInelements* loading = TruckInelements::instance.get().get();
  if (!loading) return nullptr;
  loading->Help();
  return h.find("FinishTrigger");
}

TEST(QuarryFinish, ATruckCrossingTheBayAtSpeedHasNotParked) {
  test::Harness h;
  eng::GameObject* bay = openAtTheFinishBay(h);
  ASSERT_NE(bay, nullptr);
  auto* truck = eng::VehicleController::current();
  // Eight metres before the mouth, heading in at 30 km/h and holding it through the bay.
  test::standInBay(truck, bay->transform(), -13, 0, 0);
  truck->body()->setVelocity(bay->transform().forward() * (30 / 3.6f));
  const eng::Vec3 mouth = bay->transform().position();
  bool told = false;
  for (int i = 0; i < 60 * 2 && h.scene() == scenes::MainLevel; ++i) {
    truck->programmaticInput = {.throttle = 0.5f};
    h.frames(1);
    told = told || notice::current.get().text == "In the bay: stop to finish";
    if (eng::dot(truck->transform().position() - mouth, bay->transform().forward()) > 4) break;  // through
  }
  EXPECT_EQ(h.scene(), scenes::MainLevel) << "the level finished as the truck crossed the bay at speed";
  EXPECT_TRUE(told) << "nothing told the driver that stopping in the bay is what counts";
}

TEST(QuarryFinish, ATruckThatStopsInTheBayFinishes) {
  test::Harness h;
  eng::GameObject* bay = openAtTheFinishBay(h);
  ASSERT_NE(bay, nullptr);
  test::standInBay(eng::VehicleController::current(), bay->transform(), 0, 0, 0);
  EXPECT_GE(h.runUntilScene(scenes::Finish, 3), 0) << "stood still in the finish bay, the level did not finish";
}

}  // namespace
