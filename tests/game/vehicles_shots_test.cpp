// Not a check: a tool for looking at the player's machines. It parks the dump truck and the road
// roller on a yard and writes a PNG from a camera a quarter round from their front:
//
//   GW_SHOT_PATH=/tmp/machines.png GW_SHOT_SIZE=1280x720 GW_SHOT_YAW=35 (degrees round the machines)
//   xvfb-run -a -s "-screen 0 1920x1080x24" ./game_tests --gtest_also_run_disabled_tests
//       --gtest_filter=VehicleShot.DISABLED_Capture
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/window_app.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/vehicles.h"
#include "tests/support/harness.h"

namespace {

std::string env(const char* name, const char* fallback = "") {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

TEST(VehicleShot, DISABLED_Capture) {
  test::Harness h;
  float yaw = float(std::atof(env("GW_SHOT_YAW", "35").c_str())) * eng::kDeg2Rad;
  h.world.registerScene("Machines", [yaw] {
    eng::GameObject* site = eng::GameObject::create("Site");
    prefab::ground(site, "Yard", {0, 0, 0}, {200, 200}, eng::TextureKind::Gravel, 6);
    prefab::dumpTruck(site, "DumpTruck", {-2.5f, 0, 0}, 0);
    prefab::roadRoller(site, "RoadRoller", {3.5f, 0, 0}, 0);
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    eng::Vec3 eye{14 * std::sin(yaw), 4.5f, 14 * std::cos(yaw)};
    cam->transform().setPositionAndRotation(eye, eng::Quat::lookRotation((eng::Vec3{0, 1.2f, 0} - eye).normalized(), eng::Vec3::up()));
    cam->addComponent<eng::Camera>()->fieldOfView = 40;
    eng::GameObject* sun = eng::GameObject::create("Sun");
    sun->transform().setLocalEulerAngles({50, 135, 0});
    sun->addComponent<eng::Light>();
  });
  h.open("Machines");
  eng::WindowOptions window;
  std::sscanf(env("GW_SHOT_SIZE", "1280x720").c_str(), "%dx%d", &window.width, &window.height);
  window.screenshotPath = env("GW_SHOT_PATH", "/tmp/machines.png");
  window.screenshotAtSeconds = 1;
  EXPECT_EQ(eng::runWindowed(h.world, window), 0);
}

}  // namespace
