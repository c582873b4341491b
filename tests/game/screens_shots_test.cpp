// Not a check: a tool for looking at the front-end screens. It opens one scene in a real window and
// writes a PNG of it, so the screens can be reviewed at any window size:
//
//   GW_SHOT_SCENE=Finish GW_SHOT_PATH=/tmp/finish.png GW_SHOT_AT=2 GW_SHOT_SIZE=1280x720
//   GW_SHOT_PREFS="CurrentLevel=5,TotalLevelsUnlocked=6" (integer keys, comma separated)
//   xvfb-run -a -s "-screen 0 1920x1080x24" ./game_tests --gtest_also_run_disabled_tests
//       --gtest_filter=ScreenShot.DISABLED_Capture
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/app/window_app.h"
#include "engine/core/world.h"
#include "src/flow/loading.h"
#include "tests/support/harness.h"

namespace {

std::string env(const char* name, const char* fallback = "") {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

TEST(ScreenShot, DISABLED_Capture) {
  std::string scene = env("GW_SHOT_SCENE", "MenuNew");
  test::Harness h;
  // Integer preferences as KEY=VALUE,KEY=VALUE.
  std::stringstream pairs(env("GW_SHOT_PREFS"));
  for (std::string kv; std::getline(pairs, kv, ',');)
    if (auto eq = kv.find('='); eq != std::string::npos) h.prefs.setInt(kv.substr(0, eq), std::stoi(kv.substr(eq + 1)));
  // The loading screen needs somewhere to head for; any target will do for a picture.
  Loading::levelName = env("GW_SHOT_TARGET", "LevelSelection");
  h.open(scene);

  eng::WindowOptions window;
  std::sscanf(env("GW_SHOT_SIZE", "1280x720").c_str(), "%dx%d", &window.width, &window.height);
  window.screenshotPath = env("GW_SHOT_PATH", "/tmp/screen.png");
  window.screenshotAtSeconds = std::atof(env("GW_SHOT_AT", "2").c_str());
  EXPECT_EQ(eng::runWindowed(h.world, window), 0);
}

}  // namespace
