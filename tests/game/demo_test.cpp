// Demo mode: the main menu left alone plays a level by itself under a "Demo" caption, any input
// brings the menu back at once, and the demo leaves no trace in the preferences and asks for no
// advert.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/demo.h"
#include "src/level/level_table.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"
#include "tests/support/harness.h"
#include "tests/support/program.h"

namespace {

using test::Harness;

// From the start scene (the services the menu leans on) to a demo in play.
void waitForDemo(Harness& h) {
  ASSERT_GE(h.runUntilScene(scenes::MenuNew, 30), 0);
  ASSERT_GE(h.runUntilScene(scenes::MainLevel, DemoMode::kIdleSeconds + 5), 0) << "no demo after the idle time";
  h.frames(2);
}

// The scenes that open one after another while `done` does not hold, each named once as it opens.
std::vector<std::string> scenesUntil(Harness& h, const std::function<bool()>& done, double maxSeconds) {
  std::vector<std::string> seen{h.scene()};
  h.runUntil(
      [&] {
        if (h.scene() != seen.back()) seen.push_back(h.scene());
        return done();
      },
      maxSeconds);
  return seen;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " > ") + n;
  return out;
}

TEST(Demo, TheIdleMenuPlaysAnUnlockedLevelByItselfUnderACaption) {
  Harness h;
  h.prefs.setInt(keys::TotalLevelsUnlocked, 4);
  h.open(scenes::StartPosition);
  waitForDemo(h);
  EXPECT_TRUE(DemoMode::running);
  EXPECT_NE(h.find("DemoCaption"), nullptr);
  EXPECT_NE(h.find("LevelLogic")->getComponent<Autopilot>(), nullptr);
  EXPECT_GE(DemoMode::lastLevel.get(), 1);
  EXPECT_LE(DemoMode::lastLevel.get(), 4);
}

TEST(Demo, AnyInputReturnsToTheMainMenuAtOnce) {
  struct Case {
    const char* input;
    std::function<void()> give;
  };
  const Case cases[] = {
      {"key", [] { eng::Input::get().setKey(eng::Key::Space, true); }},
      {"tap",
       [] {
         eng::Input::get().touchBegan(1, {300, 300});
       }},
      {"controller stick", [] { eng::Input::get().setPadAxis(eng::PadAxis::LeftY, 0.8f); }},
      {"controller button", [] { eng::Input::get().setPadButton(eng::PadButton::A, true); }},
  };
  for (const Case& c : cases) {
    Harness h;
    h.open(scenes::StartPosition);
    waitForDemo(h);
    c.give();
    h.frames(1);
    EXPECT_EQ(h.scene(), scenes::Loading) << c.input << ": the way back starts at once";
    EXPECT_FALSE(DemoMode::running) << c.input;
    EXPECT_FALSE(runOptions().autopilot) << c.input;
    eng::Input::get().reset();
  }
}

TEST(Demo, EveryOneOfItsSceneChangesGoesThroughTheLoadingScreen) {
  Harness h;
  h.open(scenes::StartPosition);
  ASSERT_GE(h.runUntilScene(scenes::MenuNew, 30), 0);
  // Left alone: into the level, played to its end, and back to the menu.
  bool began = false;
  std::vector<std::string> played = scenesUntil(
      h,
      [&] {
        began = began || DemoMode::running;
        return began && h.scene() == scenes::MenuNew;
      },
      DemoMode::kIdleSeconds + 200);
  EXPECT_EQ(joined(played), "MenuNew > Loading > MainLevel > Finish > Loading > MenuNew");
  // Left alone again, and a key pressed in the level.
  ASSERT_GE(h.runUntilScene(scenes::MainLevel, DemoMode::kIdleSeconds + 5), 0);
  eng::Input::get().setKey(eng::Key::Space, true);
  h.frames(1);
  eng::Input::get().reset();
  std::vector<std::string> stopped = scenesUntil(
      h, [&] { return h.scene() == scenes::MenuNew; }, 10);
  EXPECT_EQ(joined(stopped), "Loading > MenuNew");
}

TEST(Demo, EachDemoPlaysAnotherLevelThanTheLast) {
  Harness h;
  h.prefs.setInt(keys::TotalLevelsUnlocked, 21);
  h.open(scenes::StartPosition);
  waitForDemo(h);
  int first = DemoMode::lastLevel;
  eng::Input::get().setKey(eng::Key::Space, true);
  h.frames(1);
  eng::Input::get().reset();
  ASSERT_GE(h.runUntilScene(scenes::MainLevel, DemoMode::kIdleSeconds + 5), 0);
  EXPECT_NE(DemoMode::lastLevel.get(), first);
  std::vector<int> built = playableLevels();
  EXPECT_NE(std::find(built.begin(), built.end(), DemoMode::lastLevel.get()), built.end());
}

TEST(Demo, ALevelPlayedToItsEndStoresNothingAndAsksForNoAdvert) {
  Harness h;
  h.open(scenes::StartPosition);
  ASSERT_GE(h.runUntilScene(scenes::MenuNew, 30), 0);
  h.seconds(2);  // the menu's own first-run writes
  auto before = h.prefs.entries();
  VentroData* hub = VentroData::hub().mee;
  ASSERT_NE(hub, nullptr);
  int adverts = hub->TempCount;
  ASSERT_GE(h.runUntilScene(scenes::MainLevel, DemoMode::kIdleSeconds + 5), 0);
  // Level 1 won by the autopilot, the result screen, and the menu again.
  ASSERT_TRUE(h.runUntil([&] { return h.scene() == scenes::Finish; }, 200));
  ASSERT_GE(h.runUntilScene(scenes::MenuNew, 5), 0);
  h.seconds(10);  // longer than an advert's delay
  EXPECT_EQ(h.prefs.entries(), before);
  EXPECT_EQ(hub->TempCount, adverts) << "the demo asked for an advert";
}

TEST(Demo, LeavesThePrefsFileByteForByteUnchanged) {
  auto dir = test::freshFolder("demo-prefs");
  std::string prefs = "--prefs " + dir.string();
  ASSERT_EQ(test::runGame("--headless --frames 600 " + prefs).status, 0);  // a first launch
  std::string file = test::readFile(dir / "prefs.json");
  ASSERT_NE(file, "");
  // The menu, half a minute alone, the demo level played to its end and more.
  test::ProgramResult r = test::runGame("--headless --frames 7200 " + prefs);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(test::readFile(dir / "prefs.json"), file);
}

}  // namespace
