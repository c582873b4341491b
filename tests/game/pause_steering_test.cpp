// The steering buttons of the pause menu on every level: either one resumes the frozen game,
// closes the menu, brings back the driving controls, the map and the pause button, and sets the
// steering the controls show.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/flow/scene_names.h"
#include "src/level/level_table.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

TEST(PauseSteering, EitherButtonResumesWithItsSteeringOnEveryLevel) {
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    test::Harness h;
    h.prefs.setInt(keys::CurrentLevel, level);
    h.open(scenes::MainLevel);
    h.frames(1);
    for (int i = 0; i < 3 && h.find("HelpOK"); ++i) ASSERT_TRUE(h.press("HelpOK")), h.frames(1);
    ASSERT_EQ(eng::Time::timeScale(), 1.0f);
    struct Case {
      const char* button;
      int mode;
      const char* steering;  // what the driving controls show for it
    };
    for (Case c : {Case{"Steer", eng::kSteeringWheel, "SteeringWheel"}, Case{"Arrow", eng::kTouchButtons, "Left"}}) {
      ASSERT_TRUE(h.press("Pause"));
      ASSERT_EQ(eng::Time::timeScale(), 0.0f);
      ASSERT_EQ(h.find("mobilecontrols"), nullptr);
      ASSERT_TRUE(h.press(c.button));
      EXPECT_EQ(eng::Time::timeScale(), 1.0f) << c.button;
      EXPECT_EQ(h.find("ResumeMenuParent"), nullptr) << c.button;
      EXPECT_NE(h.find("Pause"), nullptr) << c.button << ": the pause button is back at once";
      EXPECT_NE(h.find("mobilecontrols"), nullptr) << c.button;
      EXPECT_EQ(eng::mobileControlMode.get(), c.mode) << c.button;
      h.frames(1);
      EXPECT_NE(h.find(c.steering), nullptr) << c.button;
    }
    ASSERT_TRUE(h.press("Pause"));
    EXPECT_NE(h.find("MiniMap"), nullptr) << "the map shows with the menu";
    h.frames(2);
    EXPECT_EQ(h.find("Steer")->getComponent<eng::Button>()->targetGraphic->color, kit::colors::Steel);
    EXPECT_EQ(h.find("Arrow")->getComponent<eng::Button>()->targetGraphic->color, kit::colors::Yellow)
        << "the steering in use is lit";
  }
}

}  // namespace
