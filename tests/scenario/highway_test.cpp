// The highway level with its traffic, played by the autopilot with real physics: the truck waits
// at the junction while cars pass, pulls out into a gap, joins the traffic and reaches the site
// without touching a car.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/health.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

TEST(Highway, TheAutopilotWaitsForAGapAndJoinsTheTrafficWithoutAHit) {
  test::Harness h;
  Autopilot::enabled = true;
  h.prefs.setInt(keys::CurrentLevel, 10);
  h.prefs.setInt(keys::TotalLevelsUnlocked, 10);
  h.open(scenes::MainLevel);
  const eng::Vec3 junction{-40, 0, 224};
  double waited = 0, nearest = 1e9;
  int passedWhileWaiting = 0;
  while (h.scene() == scenes::MainLevel && eng::Time::time() < 150) {
    h.frames(1);
    auto* truck = eng::VehicleController::current();
    if (!truck) continue;
    eng::Vec3 p = truck->transform().position();
    bool waiting = eng::distance(p, {junction.x, p.y, junction.z}) < 4 && truck->speedKmh() < 1;
    if (waiting) waited += test::Harness::kFrame;
    for (eng::GameObject* car : eng::GameObject::findGameObjectsWithTag("AIcars")) {
      eng::Vec3 c = car->transform().position();
      nearest = std::min<double>(nearest, std::hypot(c.x - p.x, c.z - p.z));
      // A car crossing the junction's mouth, one frame's travel wide.
      if (waiting && std::abs(c.x - junction.x) < 0.2f) ++passedWhileWaiting;
    }
    ASSERT_EQ(playerHealthbar::Health.get(), 100.0f) << "touched a car at " << p.x << ", " << p.z;
  }
  std::printf("waited %.1f s at the junction while %d cars passed; nearest car %.1f m\n", waited,
              passedWhileWaiting, nearest);
  EXPECT_EQ(h.scene(), scenes::Finish);
  EXPECT_GE(passedWhileWaiting, 1) << "the truck let the traffic pass";
  EXPECT_GT(nearest, 4.0) << "centre to centre: never side by side with a car";
}

}  // namespace
