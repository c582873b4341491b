// What keeps a first-time driver on a level's course, with real physics: the mountain road's
// barriers hold a truck that runs wide and the road warns of its edge first, the quay's kerb
// holds a truck driven at the water, a knock against the port's stacks is told, and a crate
// passed close by is taken and counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/health.h"
#include "src/level/site_notice.h"
#include "src/scenes/hud/hit_feedback.h"
#include "tests/support/harness.h"

namespace {

using eng::Vec3;

eng::VehicleController* vehicle() { return eng::VehicleController::current(); }

// Opens level `n` and puts its machine at `at` facing `yaw`, moving forward at `kmh`.
void startAt(test::Harness& h, int n, Vec3 at, float yaw, float kmh) {
  ASSERT_TRUE(h.startLevel(n));
  h.frames(2);
  vehicle()->transform().setPosition(at);
  vehicle()->transform().setLocalEulerAngles({0, yaw, 0});
  auto* body = vehicle()->gameObject().getComponent<eng::Rigidbody>();
  body->setVelocity(vehicle()->transform().forward() * (kmh / 3.6f));
  body->setAngularVelocity({});
}

bool showing(const char* part) {
  const SiteNotice& n = notice::current.get();
  return n.secondsLeft > 0 && n.text.find(part) != std::string::npos;
}

// The mountain road at speed: steered hard for the edge of a leg, or kept straight on past a
// hairpin's turn, the truck is told of the edge before it reaches the barrier, and the barrier
// holds it on the road.
TEST(MountainBarriers, ATruckRunningWideIsWarnedFirstAndHeldOnTheRoad) {
  struct Case {
    const char* what;
    Vec3 at;
    float yaw, kmh, steer;
    Vec3 edgeNormal;  // out of the road, towards the drop
    float edge;       // the road's edge along edgeNormal
    float roadY;      // the road's height there
  };
  const Case cases[] = {
      {"hard left on the first leg at full speed", {-58, 3.9f, -300}, 90, 50, -1, {0, 0, 1}, -295.5f, 3},
      {"hard right on the first leg", {-58, 3.9f, -300}, 90, 40, 1, {0, 0, -1}, 304.5f, 3},
      {"slight left on the second leg", {-12, 6.9f, -330}, -90, 35, -0.3f, {0, 0, -1}, 334.5f, 6},
      {"straight on past the east hairpin", {30, 6.9f, -300}, 90, 45, 0, {1, 0, 0}, 50, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h;
    startAt(h, 17, c.at, c.yaw, c.kmh);
    vehicle()->programmaticInput = {.throttle = 1, .steer = c.steer};
    auto out = [&] { return eng::dot(vehicle()->transform().position(), c.edgeNormal); };
    float warnedAt = -1e9f, furthest = -1e9f, lowest = 1e9f;
    h.runUntil(
        [&] {
          if (h.scene() != scenes::MainLevel) return true;
          if (warnedAt < -1e8f && showing("Near the edge")) warnedAt = out();
          furthest = std::max(furthest, out());
          lowest = std::min(lowest, vehicle()->transform().position().y);
          return false;
        },
        6);
    EXPECT_EQ(h.scene(), scenes::MainLevel) << "the level goes on";
    EXPECT_GT(warnedAt, -1e8f) << "the edge was told";
    EXPECT_LT(warnedAt, furthest - 0.5f) << "told before the truck reached the barrier";
    EXPECT_LT(furthest, c.edge) << "the truck's middle stays on the road";
    EXPECT_GT(lowest, c.roadY) << "the truck never dropped below the road";
    EXPECT_FALSE(showing("Over the edge")) << "never over the drop";
  }
}

// A truck driven at the sea, along the quay and beyond either of its ends, is held by the kerb
// at the waterline, on dry land.
TEST(QuayKerb, HoldsATruckDrivenAtTheWater) {
  for (float z : {30.0f, -100.0f, 140.0f}) {
    SCOPED_TRACE("at z " + std::to_string(z));
    test::Harness h;
    startAt(h, 14, {286, 1.2f, z}, 90, 25);
    vehicle()->programmaticInput = {.throttle = 1};
    float eastmost = -1e9f;
    h.runUntil(
        [&] {
          eastmost = std::max(eastmost, vehicle()->transform().position().x);
          return h.scene() != scenes::MainLevel;
        },
        5);
    EXPECT_EQ(h.scene(), scenes::MainLevel);
    EXPECT_LT(eastmost, 300) << "the truck's middle went over the waterline";
    EXPECT_GT(vehicle()->transform().position().y, 0.3f) << "standing on the quay";
  }
}

// The container truck run into a stack of the port is stopped and told what stopped it, once.
TEST(PortStacks, AKnockIsToldTheFirstTime) {
  test::Harness h;
  // In the lane between the stacks, turned to face the northern row at x 244.
  startAt(h, 14, {244, 1.2f, 0}, 0, 10);
  vehicle()->programmaticInput = {.throttle = 1};
  auto hint = [&]() -> std::string {
    eng::GameObject* shown = h.find("DriveHint");
    return shown ? h.find("DriveHintText")->getComponent<eng::Text>()->text : "";
  };
  ASSERT_TRUE(h.runUntil([&] { return hint() == hud::kContainerHitText; }, 5)) << "the knock is told";
  EXPECT_LT(vehicle()->transform().position().z, 8.5f) << "the stack stopped the truck";
  EXPECT_EQ(h.scene(), scenes::MainLevel);
}

// Level 8's first crate stands on the depot road: a truck driving past it, squarely or beside it
// with its side in reach, takes it and is told; one well off to the side leaves it.
TEST(CrateReach, ACratePassedCloseByIsTakenAndCounted) {
  struct Case {
    float beside;  // the truck's line, metres east of the crate's middle
    bool taken;
  };
  const Vec3 crate{-118, 0, -50};
  for (Case c : {Case{0, true}, Case{2.5f, true}, Case{-3.5f, true}, Case{7, false}}) {
    SCOPED_TRACE("beside " + std::to_string(c.beside));
    test::Harness h;
    startAt(h, 8, crate + Vec3{c.beside, 1.2f, -12}, 0, 25);
    vehicle()->programmaticInput = {.throttle = 0.4f};
    bool told = false;
    h.runUntil(
        [&] {
          told = told || showing("Crate taken: 1 / 10");
          return vehicle()->transform().position().z > crate.z + 6;
        },
        5);
    EXPECT_EQ(playerHealthbarNew::Health.get() > 0.05f, c.taken);
    EXPECT_EQ(h.find("Crate") != nullptr && h.find("Crate")->transform().position() == crate, !c.taken);
    EXPECT_EQ(told, c.taken) << "a crate taken is told";
  }
}

}  // namespace
