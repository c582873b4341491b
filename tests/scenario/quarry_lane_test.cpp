// Level 11's quarry with real physics: a truck that leaves the highway early, where the guide
// arrow first bends towards the quarry, and heads straight south is stopped by the verge fence
// well short of the excavator, whose tracks stand straight ahead of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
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

}  // namespace
