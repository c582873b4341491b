// The main menu as the player meets it: its buttons lead through the loading screen, More games
// opens the promoted app's store page, and the menu's elements fly in.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/tween.h"
#include "engine/input/input.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/menus/main_menu.h"
#include "src/state/prefs_keys.h"
#include "tests/game/screens_support.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// Each test builds its own Harness, opens a scene, steps frames, and then reads back the scene,
// the log, the opened pages or the saved values. Buttons are pressed by object name, after at
// least one frame has run in the scene that holds them. Leaving a screen is checked in two stages:
// the loading scene has to show first, and then the target has to open within the time given.
TEST(MenuScreen, PlayStoreAndSettingsGoThroughTheLoadingScreen) {
  struct Case {
    const char* button;
    std::string_view target;
  };
  for (Case c : {Case{"Play", scenes::LevelSelection}, Case{"Store", scenes::Store}, Case{"Settings", scenes::Settings}}) {
    Harness h;
    h.open(scenes::MenuNew);
    h.frames(1);
    ASSERT_TRUE(h.press(c.button));
    h.frames(1);
    EXPECT_EQ(h.scene(), scenes::Loading) << c.button;
    // Read while the loading scene is up, so a wrong target is reported as such and not just as a
    // failed arrival on the next line.
    EXPECT_EQ(Loading::levelName.get(), c.target) << c.button;
    EXPECT_GE(h.runUntilScene(c.target, 3.0), 0) << c.button;
  }
}

TEST(MenuScreen, TheStoreAndSettingsScreensLeadHomeThroughTheLoadingScreenByButtonOrBackKey) {
  for (std::string_view screen : {scenes::Store, scenes::Settings})
    for (bool backKey : {false, true}) {
      Harness h;
      h.open(screen);
      h.frames(1);
      if (backKey) {
        eng::Input::get().setKey(eng::Key::Escape, true);
        h.frames(1);
        // Input is reached through one shared object, so the key is let go once a frame has seen
        // it; otherwise it would still be held while the next scenes run.
        eng::Input::get().setKey(eng::Key::Escape, false);
      } else {
        ASSERT_TRUE(h.press("Home")) << screen;
        h.frames(1);
      }
      EXPECT_EQ(h.scene(), scenes::Loading) << screen << backKey;
      EXPECT_GE(h.runUntilScene(scenes::MenuNew, 3.0), 0) << screen << backKey;
    }
}

TEST(MenuScreen, ReachedFromTheStartSceneMoreGamesOpensThePromotedAppsStorePage) {
  Harness h;
  // Starting here and not at the menu matters: the start scene makes the ad hub that More needs,
  // and the hub is kept alive into the menu.
  h.open(scenes::StartPosition);
  ASSERT_GE(h.runUntilScene(scenes::MenuNew, 3.0), 0);
  h.frames(1);
  ASSERT_TRUE(h.press("More"));
  ASSERT_EQ(h.urlOpener.opened().size(), 1u);
  EXPECT_EQ(h.urlOpener.opened().back(), "market://details?id=false");
  h.frames(3);
  EXPECT_EQ(h.scene(), scenes::MenuNew);
}

TEST(MenuScreen, ExitSoundAndMoreWithoutAHubLeaveTheMenuAsItIs) {
  Harness h;
  h.open(scenes::MenuNew);
  h.frames(1);
  for (const char* button : {"Exitbtn", "SoundBtn", "More"}) {
    ASSERT_TRUE(h.press(button));
    h.frames(2);
    EXPECT_EQ(h.scene(), scenes::MenuNew) << button;
  }
  EXPECT_TRUE(h.log.has("Exitbtn..."));
  EXPECT_TRUE(h.urlOpener.opened().empty()) << "no hub, no store page";
}

TEST(MenuScreen, SevenElementsFlyInAndSettleWhereTheSceneHasThem) {
  Harness h;
  h.open(scenes::MenuNew);
  auto* anim = h.find("MenuButtons")->getComponent<Newmenuanim>();
  ASSERT_NE(anim, nullptr);
  struct Element {
    const char* name;
    eng::GameObject* ref;
  };
  const Element elements[] = {{"Title", anim->Title}, {"sound", anim->sound},   {"store", anim->store},
                              {"play", anim->play},   {"exit", anim->exit},     {"popup", anim->popup},
                              {"rateus", anim->rateus}};
  // Taken before the first frame, while the elements still stand where the scene put them; later
  // readings would catch them in flight.
  std::vector<eng::Vec3> home;
  for (const Element& e : elements) {
    ASSERT_NE(e.ref, nullptr) << e.name;
    EXPECT_EQ(e.ref, h.find(e.name)) << e.name;
    home.push_back(e.ref->transform().position());
  }
  h.frames(1);
  for (const Element& e : elements) EXPECT_TRUE(eng::tween::isTweening(e.ref)) << e.name;
  h.seconds(2.5);
  for (size_t i = 0; i < std::size(elements); ++i) {
    EXPECT_FALSE(eng::tween::isTweening(elements[i].ref)) << elements[i].name;
    EXPECT_NEAR(elements[i].ref->transform().position().y, home[i].y, 0.01f) << elements[i].name;
  }
  // The test never stores this key: opening the menu on an empty store writes it.
  EXPECT_EQ(h.prefs.getString(keys::Sound), "On");
}

}  // namespace
