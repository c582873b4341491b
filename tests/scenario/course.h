// A level's course with real physics and no play scene around it: its ground, the site roads
// (and the highway where the level shows it), the level's own build, and the autopilot driving
// `route` through the player's inputs.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/vehicle/vehicle_controller.h"
#include "src/level/autopilot.h"
#include "src/level/health.h"
#include "src/level/level_table.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"
#include "tests/support/harness.h"

namespace test {

// Registers the scene "Course": level `c`'s course with the autopilot set to drive `route`.
inline void registerCourse(Harness& h, const LevelRow& c, const std::vector<RoutePoint>& route) {
  h.world.registerScene("Course", [&c, route] {
    prefab::ground(nullptr, "Ground", {0, 0, 0}, {900, 900}, eng::TextureKind::Grass);
    buildSiteRoads(eng::GameObject::create("NewRoads"));
    if (c.tharRoad == Show::Shown) buildHighway(eng::GameObject::create("TharRoad"));
    eng::GameObject* root = eng::GameObject::create("Level");
    c.build(root);
    root->addComponent<AutopilotRoute>()->points = route;
    eng::GameObject::create("Driver")->addComponent<Autopilot>();
  });
}

// Drives `route` on level `c`'s course at full health; the game time at which the finish opened,
// or -1 (with a failure naming where the vehicle ended) when it did not within the level's limit.
inline double driveCourse(Harness& h, const LevelRow& c, const std::vector<RoutePoint>& route) {
  registerCourse(h, c, route);
  playerHealthbar::Health = 100;
  h.open("Course");
  double at = h.runUntilScene("Finish", c.timeLimit);
  if (at < 0 && eng::VehicleController::current()) {
    eng::Vec3 p = eng::VehicleController::current()->transform().position();
    ADD_FAILURE() << "vehicle ended at " << p.x << ", " << p.y << ", " << p.z;
  }
  return at;
}

}  // namespace test
