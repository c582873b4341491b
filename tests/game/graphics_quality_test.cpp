// The graphics quality the renderer follows: the stored choice, the command-line setting over it,
// and a change to the stored choice taking effect in the next frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "src/platform/prefs_store.h"
#include "src/state/graphics_quality.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "src/flow/scene_names.h"
#include "tests/game/platform_servers.h"
#include "tests/support/harness.h"

namespace {

using eng::GraphicsQuality;

// Puts an in-memory preference store behind the global prefs for one test. The destructor body
// runs before the members are destroyed, so the global pointer is cleared while the store still
// exists and never dangles.
struct Stores {
  platform::MemoryPrefsStore store;
  platform_test::TestSettings settings;
  Stores() { setPrefs(&store); }
  ~Stores() { setPrefs(nullptr); }
};

// Each row pairs a stored choice with a command-line setting. A stored "Ultra" is no known quality
// and counts as Auto. A setting of "Sharp" is unknown too, so the stored High stands; "medium"
// shows that the setting is accepted in lower case.
TEST(GraphicsQualityChoice, TheSettingWinsOverTheStoredChoiceWhichWinsOverAuto) {
  struct Case {
    std::optional<std::string> stored;  // absent: never chosen
    std::string setting;                // render.quality; empty: not given
    GraphicsQuality want;
  };
  for (const Case& c : {Case{std::nullopt, "", GraphicsQuality::Auto}, Case{"Low", "", GraphicsQuality::Low},
                        Case{"Medium", "", GraphicsQuality::Medium}, Case{"High", "", GraphicsQuality::High},
                        Case{"Auto", "", GraphicsQuality::Auto}, Case{"Ultra", "", GraphicsQuality::Auto},
                        Case{"Low", "High", GraphicsQuality::High}, Case{std::nullopt, "medium", GraphicsQuality::Medium},
                        Case{"High", "Sharp", GraphicsQuality::High}}) {
    // Built anew for each row, so a choice stored by one case can't leak into a later one that
    // expects it absent.
    Stores run;
    if (c.stored) run.store.setString(keys::GraphicsQuality, *c.stored);
    if (!c.setting.empty()) run.settings.set("render.quality", c.setting);
    // Capturing starts after the setting is given, so the message looked for below has to come
    // from reading the choice.
    eng::LogCapture log;
    EXPECT_EQ(currentQualityChoice().quality, c.want) << c.stored.value_or("(absent)") << " / " << c.setting;
    // Checked both ways: the unknown setting must be reported, and the other rows, the bad stored
    // "Ultra" included, must not raise this message.
    EXPECT_EQ(log.hasPart("render.quality: expected"), c.setting == "Sharp");
  }
}

TEST(GraphicsQualityChoice, ARenderScaleFromTheCommandLineOverridesTheLevelsOwn) {
  struct Case {
    std::string text;
    float want;  // 0: no override
  };
  // Both ends of the range are accepted: 0.25 and 1 come back as given, while 0.1, 1.5 and a word
  // leave the scale at 0.
  for (const Case& c : {Case{"", 0}, Case{"0.5", 0.5f}, Case{"1", 1}, Case{"0.25", 0.25f}, Case{"0.1", 0},
                        Case{"1.5", 0}, Case{"half", 0}}) {
    Stores run;
    // A scale outside 0.25 to 1 is refused where it is given, so it never reaches the renderer.
    if (!c.text.empty()) {
      EXPECT_EQ(eng::Settings::get().set("render.scale", c.text), c.want != 0) << c.text;
    }
    EXPECT_EQ(currentQualityChoice().renderScale, c.want) << c.text;
  }
}

TEST(GraphicsQualityHookTest, AppliesAtStartAndInTheFrameAfterTheChoiceChanges) {
  Stores run;
  run.store.setString(keys::GraphicsQuality, "Low");
  run.settings.set("render.scale", "0.5");
  eng::World world;
  world.module<GraphicsQualityHook>();
  eng::Renderer& r = world.module<eng::Renderer>();
  // No frame has run yet, so these values show that the hook applies the choice as soon as it and
  // the renderer exist.
  EXPECT_EQ(r.requestedQuality(), GraphicsQuality::Low);
  EXPECT_EQ(r.settings.renderScale, 0.5f);
  EXPECT_EQ(r.settings.msaaSamples, 0);

  run.store.setString(keys::GraphicsQuality, "High");  // the Settings screen's row
  world.frame(1.0f / 60);
  EXPECT_EQ(r.requestedQuality(), GraphicsQuality::High);
  EXPECT_EQ(r.settings.msaaSamples, 4);
  EXPECT_EQ(r.settings.renderScale, 0.5f) << "the command line's scale still holds";

  run.store.setString(keys::GraphicsQuality, "Auto");
  world.frame(1.0f / 60);
  EXPECT_EQ(r.requestedQuality(), GraphicsQuality::Auto);
  // The request stays Auto; only the quality in effect resolves to a concrete level.
  EXPECT_EQ(r.activeQuality(), GraphicsQuality::High) << "no GPU seen yet";
}

// The Settings screen's quality row reaches the renderer in the frame after a press.
TEST(GraphicsQualityHookTest, TheSettingsScreensRowChangesWhatTheRendererDraws) {
  test::Harness h;
  platform_test::TestSettings settings;
  h.world.module<GraphicsQualityHook>();
  eng::Renderer& r = h.world.module<eng::Renderer>();
  h.open(scenes::Settings);
  h.frames(1);
  EXPECT_EQ(r.requestedQuality(), GraphicsQuality::Auto);
  // Low comes first because Auto can already resolve to High: in this order each press has to
  // change the active quality to pass.
  for (auto [button, want] : {std::pair{"QualityLow", GraphicsQuality::Low}, std::pair{"QualityHigh", GraphicsQuality::High},
                              std::pair{"QualityMedium", GraphicsQuality::Medium}}) {
    ASSERT_TRUE(h.press(button));
    h.frames(1);
    EXPECT_EQ(r.activeQuality(), want) << button;
  }
}

}  // namespace
