// The store screen: its four elements slide in from the sides at their times, More games opens
// the promoted app's page and Rate us this app's own page, with their log lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "src/flow/scene_names.h"
#include "src/menus/store_screen.h"
#include "tests/game/platform_servers.h"
#include "tests/game/screens_support.h"
#include "tests/support/harness.h"

namespace {

using platform_test::TestSettings;
using test::Harness;

TEST(StoreScreen, TheTitleAndTheButtonsSlideInSidewaysAtTheirTimes) {
  Harness h;
  h.open(scenes::Store);
  auto* anim = h.find("StoreButtons")->getComponent<storeanim>();
  ASSERT_NE(anim, nullptr);
  struct Element {
    eng::GameObject* ref;
    const char* name;
    float fromX, delay;
  };
  const Element elements[] = {
      {anim->Title, "Title", -1500, 0.5f}, {anim->home, "home", 5000, 1.1f}, {anim->More, "more", 5000, 1.5f},
      {anim->rateus, "rateus", 5000, 1.5f}};
  std::vector<eng::Vec3> home;
  for (const Element& e : elements) {
    ASSERT_NE(e.ref, nullptr) << e.name;
    EXPECT_EQ(e.ref, h.find(e.name)) << e.name;
    home.push_back(e.ref->transform().position());
  }
  h.frames(1);
  double began = eng::Time::time();
  // Sample the run: each element waits at its start until its delay is over, then moves for a
  // second (overshooting on the spring) and settles at its place; y never changes.
  while (eng::Time::time() < began + 3) {
    double t = eng::Time::time() - began;
    for (size_t i = 0; i < std::size(elements); ++i) {
      const Element& e = elements[i];
      eng::Vec3 at = e.ref->transform().position();
      EXPECT_NEAR(at.y, home[i].y, 0.01f) << e.name;
      if (t < e.delay - 0.05) {
        EXPECT_NEAR(at.x, e.fromX, 0.01f) << e.name << " at " << t;
      } else if (t > e.delay + 0.1 && t < e.delay + 0.9) {
        EXPECT_GT(std::fabs(at.x - e.fromX), 1) << e.name << " moves at " << t;
      } else if (t > e.delay + 1.05) {
        EXPECT_NEAR(at.x, home[i].x, 0.01f) << e.name << " settles at " << t;
      }
    }
    h.frames(1);
  }
  for (const Element& e : elements) EXPECT_FALSE(eng::tween::isTweening(e.ref)) << e.name;
}

TEST(StoreScreen, MoreGamesAndRateUsOpenTheirPagesWithOrWithoutTheServices) {
  TestSettings settings;  // the build's defaults
  for (bool hub : {true, false}) {
    Harness h;
    if (hub) screens::keepHubAlive();
    h.open(scenes::Store);
    h.seconds(2.6);
    ASSERT_TRUE(h.press("More"));
    ASSERT_TRUE(h.press("Rateus"));
    std::vector<std::string> expected;
    if (hub) expected.push_back("market://details?id=false");  // nothing promoted: the hub's default
    expected.push_back("https://play.google.com/store/apps/details?id=com.groundworks.construction");
    EXPECT_EQ(h.urlOpener.opened(), expected) << "hub " << hub;
    EXPECT_EQ(h.log.count("More...."), 1);
    EXPECT_EQ(h.log.count("Rateus...."), 1);
    h.frames(2);
    EXPECT_EQ(h.scene(), scenes::Store) << "the screen stays";
  }
}

TEST(StoreScreen, RateUsFollowsTheStorePageSetting) {
  TestSettings settings;
  settings.set("store.details_page_url", "https://store.example/store/apps/details?id=org.example.yard");
  Harness h;
  h.open(scenes::Store);
  h.frames(1);
  ASSERT_TRUE(h.press("Rateus"));
  ASSERT_EQ(h.urlOpener.opened().size(), 1u);
  EXPECT_EQ(h.urlOpener.opened()[0], "https://store.example/store/apps/details?id=org.example.yard");
}

}  // namespace
