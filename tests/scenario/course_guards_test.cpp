// What keeps a first-time driver on a level's course, with real physics: the mountain road's
// barriers hold a truck that runs wide and the road warns of its edge first, the quay's kerb
// holds a truck driven at the water, a knock against the port's stacks is told, and a crate
// passed close by is taken and counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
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
      {"straight on past the east hairpin", {30, 6.9f, -300}, 90, 45, 0, {1, 0, 0}, 58, 6},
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

// Where a road leaves a hairpin platform or the foot road meets the first leg, a truck driven straight
// through the mouth off the road's middle, towards the barrier's end, glances off it and goes on
// up the road instead of stopping dead against the end.
TEST(MountainBarriers, ATruckOffTheMiddleThroughAMouthGlancesOffAndGoesOn) {
  struct Case {
    const char* what;
    Vec3 at;
    float yaw;
    float past;  // the truck is through once its x is past this, going along yaw
  };
  const Case cases[] = {
      {"out of the east platform onto the second leg, north of its middle", {36, 6.9f, -326.6f}, -90, 12},
      {"out of the west platform onto the top leg, south of its middle", {-76, 9.9f, -356.6f}, 90, -52},
      {"off the foot road onto the first leg, south of its middle", {-112, 0.9f, -303.4f}, 90, -88},
      {"off the foot road onto the first leg, north of its middle", {-112, 0.9f, -296.6f}, 90, -88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h;
    startAt(h, 17, c.at, c.yaw, 18);
    vehicle()->programmaticInput = {.throttle = 0.6f};
    float sign = c.yaw > 0 ? 1.0f : -1.0f;
    bool through = h.runUntil(
        [&] { return h.scene() != scenes::MainLevel || sign * (vehicle()->transform().position().x - c.past) > 0; }, 8);
    EXPECT_TRUE(through) << "stuck at x " << vehicle()->transform().position().x;
    EXPECT_EQ(h.scene(), scenes::MainLevel);
    EXPECT_GT(vehicle()->speedKmh(), 5) << "still rolling on";
  }
}

// The dump truck driven to the middle of a hairpin platform and turned at full lock comes round
// without touching the platform's outer barrier.
TEST(MountainBarriers, APlatformIsRoomyEnoughToTurnAtFullLock) {
  struct Case {
    const char* what;
    Vec3 at;
    float yaw, steer, outerX;  // the outer barrier's face
  };
  const Case cases[] = {
      {"east platform, come up the first leg", {30, 6.9f, -300}, 90, 1, 57.6f},
      {"west platform, come up the second leg", {-70, 9.9f, -330}, -90, -1, -97.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h;
    startAt(h, 17, c.at, c.yaw, 15);
    vehicle()->programmaticInput = {.throttle = 0.3f};
    float outward = c.yaw > 0 ? 1.0f : -1.0f;
    // Straight in to the platform's middle (past the crate on it), then hard round.
    h.runUntil([&] { return outward * (vehicle()->transform().position().x - (c.at.x + outward * 12)) > 0; }, 5);
    vehicle()->programmaticInput = {.throttle = 0.5f, .steer = c.steer};
    float reach = -1e9f;
    bool round = h.runUntil(
        [&] {
          reach = std::max(reach, outward * vehicle()->transform().position().x);
          return eng::dot(vehicle()->transform().forward(), Vec3{outward, 0, 0}) < -0.9f;
        },
        10);
    EXPECT_TRUE(round) << "the truck did not come round";
    EXPECT_LT(reach + 4, outward * c.outerX) << "the nose reached the outer barrier";
    EXPECT_EQ(h.scene(), scenes::MainLevel);
  }
}

// On a hairpin platform, with every crate below taken, the road the truck came up by is closed,
// so the only road open is the way on; a crate left lying below keeps it open to go back for.
TEST(MountainBarriers, OnAPlatformTheRoadArrivedByClosesOnceItsCratesAreTaken) {
  struct Case {
    const char* what;
    int taken;      // Crate1 up to this one are taken first
    Vec3 platform;  // where the truck stands on the platform, facing back down the road arrived by
    float yaw;
    bool closes;
  };
  const Case cases[] = {
      {"east platform, the first leg's four crates taken", 4, {40, 6.9f, -300}, -90, true},
      {"west platform, all seven below taken", 7, {-80, 9.9f, -330}, 90, true},
      {"west platform, the seventh crate left lying", 6, {-80, 9.9f, -330}, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h;
    startAt(h, 17, c.platform, c.yaw, 0);
    for (int i = 1; i <= c.taken; ++i) eng::destroy(h.find("Crate" + std::to_string(i)));
    h.frames(5);
    // Driven back at the mouth of the road arrived by.
    vehicle()->programmaticInput = {.throttle = 0.7f};
    float sign = c.yaw > 0 ? 1.0f : -1.0f, back = -1e9f;
    h.runUntil(
        [&] {
          back = std::max(back, sign * vehicle()->transform().position().x);
          return h.scene() != scenes::MainLevel;
        },
        8);
    float mouth = c.platform.x + sign * 18;  // well down the road arrived by
    if (c.closes)
      EXPECT_LT(back, sign * mouth) << "drove back down the road arrived by";
    else
      EXPECT_GT(back, sign * mouth) << "the road below was closed with a crate still on it";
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
