// Each level's course with real physics: the autopilot drives its vehicle along the level's
// route, through the player's inputs, into the level's finish.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/time.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/autopilot.h"
#include "src/level/health.h"
#include "src/level/level_table.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"
#include "tests/support/harness.h"

namespace {

class LevelRoutes : public ::testing::TestWithParam<int> {};

TEST_P(LevelRoutes, TheAutopilotFinishesWellInsideTheLimit) {
  const LevelRow& c = *levelRow(GetParam());
  test::Harness h;
  h.world.registerScene("Course", [&] {
    prefab::ground(nullptr, "Ground", {0, 0, 0}, {900, 900}, eng::TextureKind::Grass);
    buildSiteRoads(eng::GameObject::create("NewRoads"));
    if (c.tharRoad == Show::Shown) buildHighway(eng::GameObject::create("TharRoad"));
    eng::GameObject* root = eng::GameObject::create("Level");
    c.build(root);
    root->addComponent<AutopilotRoute>()->points = c.route;
    eng::GameObject::create("Driver")->addComponent<Autopilot>();
  });
  playerHealthbar::Health = 100;
  h.open("Course");
  double limit = c.timeLimit;
  double at = h.runUntilScene("Finish", limit);
  if (at < 0 && eng::VehicleController::current()) {
    eng::Vec3 p = eng::VehicleController::current()->transform().position();
    ADD_FAILURE() << "vehicle ended at " << p.x << ", " << p.y << ", " << p.z;
  }
  ASSERT_GE(at, 0);
  std::printf("level %d finished after %.1f s of %g\n", c.number, at, limit);
  EXPECT_LT(at, 0.5 * limit) << "half the limit leaves a slower player room";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRoutes, ::testing::ValuesIn(playableLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
