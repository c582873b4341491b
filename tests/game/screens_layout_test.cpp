// Every front-end screen at every window shape: once the entrance is over, each button is wholly
// on screen and a tap at its centre reaches that button and no other. And the loading screen's
// bar follows its wait.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/state/prefs_keys.h"
#include "tests/game/screens_support.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// Inside the level strip only the cards in view count.
bool inLevelStrip(const eng::GameObject& o) {
  for (const eng::GameObject* p = &o; p; p = p->parent())
    if (p->name() == "LevelContent") return true;
  return false;
}

TEST(ScreenLayout, EveryButtonIsOnScreenAndTappableAtEveryWindowShape) {
  struct Size {
    int w, h;
  };
  const std::string_view screensToCheck[] = {scenes::MenuNew, scenes::LevelSelection, scenes::Store, scenes::Settings,
                                             scenes::Finish,  scenes::Fail};
  for (Size size : {Size{1280, 720}, Size{2340, 1080}, Size{1024, 768}, Size{800, 480}, Size{2960, 1440}})
    for (std::string_view scene : screensToCheck) {
      screens::ScreenSize screen(size.w, size.h);
      Harness h;
      h.prefs.setInt(keys::TotalLevelsUnlocked, 6);
      h.open(scene);
      h.seconds(2.5);
      int checked = 0;
      for (eng::Button* b : screens::sceneButtons()) {
        const eng::GameObject& o = b->gameObject();
        std::string where = std::string(scene) + " " + std::to_string(size.w) + "x" + std::to_string(size.h) + " " + o.name();
        if (inLevelStrip(o)) {
          eng::Vec2 c = screens::centreOf(&o);
          if (c.x < 0 || c.x > eng::ui::canvasSize().x) continue;
        } else {
          EXPECT_TRUE(screens::onScreen(&o)) << where;
        }
        EXPECT_EQ(screens::buttonUnderCentreOf(&o), b) << where;
        ++checked;
      }
      EXPECT_GT(checked, 0) << scene;
    }
}

// Where a top banner advert goes, every screen keeps clear: no button and no text of the screen
// reaches into the strip along the top, at any of the shapes a phone or a desktop window has.
TEST(ScreenLayout, NoButtonOrTextReachesIntoTheTopBannerStrip) {
  const std::string_view screensToCheck[] = {scenes::MenuNew, scenes::LevelSelection, scenes::Store,    scenes::Settings,
                                             scenes::Finish,  scenes::Fail,           scenes::Loading, scenes::MainLevel};
  for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{800, 600}})
    for (std::string_view scene : screensToCheck) {
      screens::ScreenSize screen(w, hgt);
      Harness h;
      h.prefs.setInt(keys::TotalLevelsUnlocked, 6);
      h.prefs.setInt(keys::CurrentLevel, 3);
      Loading::levelName = std::string(scenes::LevelSelection);
      h.open(scene);
      h.seconds(scene == scenes::Loading ? 0.5 : 2.5);  // the entrance is over; the loading screen still up
      ASSERT_EQ(h.scene(), scene);
      const float below = eng::ui::canvasSize().y - kit::kTopStrip;
      int checked = 0;
      for (auto& root : eng::World::current().activeScene()->roots())
        for (eng::UIRect* r : root->getComponentsInChildren<eng::UIRect>()) {
          const eng::GameObject& o = r->gameObject();
          bool control = o.getComponent<eng::Button>() || o.getComponent<eng::Text>();
          if (!control || inLevelStrip(o)) continue;
          eng::Rect box = r->canvasRect();
          EXPECT_LE(box.y + box.height, below + 0.01f)
              << scene << " " << w << "x" << hgt << " " << o.name() << " reaches " << box.y + box.height - below;
          ++checked;
        }
      EXPECT_GT(checked, 0) << scene;
    }
}

TEST(ScreenLayout, LevelSelectionShowsTheNewestLevelInTheMiddleAtEveryWindowShape) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1024, 768}}) {
    screens::ScreenSize screen(w, h);
    Harness run;
    run.prefs.setInt(keys::TotalLevelsUnlocked, 6);
    run.open(scenes::LevelSelection);
    run.seconds(2.5);
    eng::Vec2 canvas = eng::ui::canvasSize();
    EXPECT_NEAR(screens::centreOf(run.find("Level6")).x, canvas.x / 2, 0.5f) << w << "x" << h;
    EXPECT_NEAR(screens::rectOf(run.find("LevelList")).width, canvas.x, 0.5f) << "the strip spans the screen";
  }
}

TEST(LoadingScreen, TheBarFillsWithTheWaitAndTheTargetOpensWhenItIsFull) {
  Harness h;
  Loading::levelName = std::string(scenes::LevelSelection);
  h.open(scenes::Loading);
  auto* fill = h.find("LoadingBarTrackFill")->getComponent<eng::Image>();
  auto* loading = h.find("Loading")->getComponent<Loading>();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0);
  float last = 0;
  bool grew = true;
  while (h.scene() == scenes::Loading && h.world.time() < 5) {
    h.frames(1);
    if (h.scene() != scenes::Loading) break;
    EXPECT_FLOAT_EQ(fill->fillAmount, loading->progress());
    grew = grew && fill->fillAmount >= last;
    last = fill->fillAmount;
  }
  EXPECT_TRUE(grew);
  EXPECT_GT(last, 0.95f) << "nearly full just before the target opens";
  EXPECT_EQ(h.scene(), scenes::LevelSelection);
}

}  // namespace
