// The rating panel as built for a screen: what it is made of, what the player sees as stars are
// tapped, and the mails that pressing through it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/flow/dont_destroy_obj.h"
#include "src/menus/mail_handler.h"
#include "src/menus/rate_manager.h"
#include "src/scenes/prefabs/rating_panel.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs_keys.h"
#include "tests/game/platform_servers.h"
#include "tests/support/harness.h"

namespace {

using platform_test::TestSettings;
using test::Harness;

// Drives the rating panel through the harness by pressing named objects and advancing simulated
// time, then reads back active flags, star colours, hit tests, prefs, opened pages and sent mails.
// Rateobjj is what gets shown and hidden, and RateHolder inside it carries the stars and the
// submit button, so the two flags together tell which state the panel is in. The first four tests
// use the small screen built by RatingScreen; the last two build the panel onto the Finish scene.
// In both settings the panel starts hidden and has to be activated before a press on it means
// anything.
constexpr const char* kStore = "market://details?id=com.groundworks.construction";

// A screen with a button over all of it, the rating panel on a canvas above, and the mailer on
// an object of its own as the start scene leaves it.
struct RatingScreen {
  // The builder captures this and fills in below and rating when open runs it, so the fixture must
  // stay where it is and outlive any later opening of the scene. The frame afterwards lets the new
  // objects start before a test reads them.
  explicit RatingScreen(Harness& h) {
    h.world.registerScene("RatingScreen", [this] {
      eng::GameObject::create("Services")->addComponent<MailHandler>();
      eng::GameObject* screen = kit::makeCanvas("ScreenCanvas", 0);
      // The rectangle is given as centre and size: 640, 360 with 1280 by 720 covers 0 to 1280 and
      // 0 to 720, so any point that gets past the panel lands on this button.
      below = kit::button(screen, "Below", "Below", {640, 360, 1280, 720}, nullptr, "");
      rating = prefab::buildRatingPanel(kit::makeCanvas("RatingCanvas", 50));
    });
    h.open("RatingScreen");
    h.frames(1);
  }
  // What the hub does when a rating is due.
  void open(Harness& h) {
    rating->Rateobjj->setActive(true);
    h.frames(1);
  }
  static eng::Image* icon(int i) {
    return eng::GameObject::find("RateStar" + std::to_string(i) + "Icon")->getComponent<eng::Image>();
  }

  RateManager* rating = nullptr;
  eng::Button* below = nullptr;
};

// The walk starts at the object itself, so an object counts as inside itself, and a null object is
// inside nothing.
bool inside(const eng::GameObject* o, const eng::GameObject* ancestor) {
  for (const eng::GameObject* p = o; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

// Takes canvas units and scales them to the pixels hitTest expects: at a scale of 1.5, {20, 20} is
// tested at {30, 30}. The hit may be a label or icon, so the parents are searched for the nearest
// button. Null means either that nothing was hit or that what was hit belongs to no button.
eng::Button* buttonHitAt(eng::Vec2 canvasPoint) {
  float s = eng::ui::canvasScale();
  auto& ui = eng::World::current().module<eng::UiSystem>();
  for (eng::GameObject* hit = ui.hitTest({canvasPoint.x * s, canvasPoint.y * s}); hit; hit = hit->parent())
    if (auto* b = hit->getComponent<eng::Button>()) return b;
  return nullptr;
}

eng::Vec2 centreOf(const eng::GameObject* o) {
  eng::Rect r = o->getComponent<eng::UIRect>()->canvasRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(RatingPanelScreen, TheHubOpensAHiddenPanelWhoseManagerIsAlreadyAwake) {
  Harness h;
  RatingScreen s(h);
  EXPECT_EQ(RateManager::mee.get(), s.rating) << "the hub finds it while the panel is still hidden";
  EXPECT_TRUE(s.rating->gameObject().activeInHierarchy());
  ASSERT_NE(s.rating->Rateobjj, nullptr);
  ASSERT_NE(s.rating->RateHolder, nullptr);
  EXPECT_FALSE(s.rating->Rateobjj->activeInHierarchy());
  // The manager has to live outside the object it hides. Inside it, the manager would be inactive
  // along with the panel and the checks above would fail.
  EXPECT_FALSE(inside(&s.rating->gameObject(), s.rating->Rateobjj));
  EXPECT_TRUE(inside(s.rating->RateHolder, s.rating->Rateobjj));

  s.open(h);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(inside(h.find("RateStar" + std::to_string(i)), s.rating->RateHolder)) << i;
  EXPECT_TRUE(inside(h.find("SubmitRate"), s.rating->RateHolder));
  // Close stays when a low rating hides the stars.
  EXPECT_FALSE(inside(h.find("CloseRate"), s.rating->RateHolder));
  EXPECT_TRUE(inside(h.find("CloseRate"), s.rating->Rateobjj));
  bool asked = false;
  // One matching label is enough, but it must also be active in the hierarchy, since a hidden text
  // would not ask the player anything.
  for (eng::Text* t : s.rating->Rateobjj->getComponentsInChildren<eng::Text>())
    asked |= t->text == "Enjoying Groundworks? Rate us!" && t->gameObject().activeInHierarchy();
  EXPECT_TRUE(asked);
}

TEST(RatingPanelScreen, TheStarsOnScreenLightUpToTheOneTappedAndSubmitWaitsForOne) {
  Harness h;
  RatingScreen s(h);
  s.open(h);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.icon(i)->color, RateManager::kNotChosen) << i;
  auto* submit = h.find("SubmitRate")->getComponent<eng::Button>();
  EXPECT_FALSE(submit->interactable);
  // A successful submit hides RateHolder, so finding it still active afterwards shows that the
  // press did nothing.
  h.press("SubmitRate");
  h.frames(1);
  EXPECT_TRUE(s.rating->RateHolder->activeSelf()) << "nothing chosen, nothing submitted";

  // The order goes down as well as up, so stars must also go dark again: after index 3 lights four
  // stars, index 0 has to leave just the first one lit. Names count from 0 and RateCountt from 1,
  // giving 4, 1, 5 and 2.
  for (int tapped : {3, 0, 4, 1}) {
    SCOPED_TRACE(tapped);
    ASSERT_TRUE(h.press("RateStar" + std::to_string(tapped)));
    EXPECT_EQ(RateManager::RateCountt.get(), tapped + 1);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(s.icon(i)->color, i <= tapped ? RateManager::kChosen : RateManager::kNotChosen) << i;
    EXPECT_TRUE(submit->interactable) << "at once: a quick second tap must not be lost";
    h.frames(1);
  }
}

TEST(RatingPanelScreen, ATapReachesTheStarUnderItAndNothingBelowThePanel) {
  Harness h;
  RatingScreen s(h);
  s.open(h);
  for (int i = 0; i < 5; ++i) {
    eng::GameObject* star = h.find("RateStar" + std::to_string(i));
    EXPECT_EQ(buttonHitAt(centreOf(star)), star->getComponent<eng::Button>()) << i;
  }
  EXPECT_EQ(buttonHitAt(centreOf(h.find("CloseRate"))), h.find("CloseRate")->getComponent<eng::Button>());
  // Null alone could mean an empty spot, but the button below covers these points too. The last
  // check of the test hits it at {20, 20} once the panel is inactive, so something in the panel
  // must be catching the tap here.
  for (eng::Vec2 p : {eng::Vec2{20, 20}, eng::Vec2{1260, 700}, eng::Vec2{640, 40}})
    EXPECT_EQ(buttonHitAt(p), nullptr) << "the dimmer keeps taps from the screen below";

  s.rating->Rateobjj->setActive(false);
  EXPECT_EQ(buttonHitAt({20, 20}), s.below) << "and lets them through once it has closed";
}

TEST(RatingPanelScreen, PressingThroughThePanelSendsTheMailsOfTheRatingRules) {
  struct Case {
    const char* name;
    std::vector<const char*> presses;
    std::vector<std::string> bodies;
    // Also decides the expected value of the rated pref, because the two change together in these
    // cases.
    bool storeOpened;
    bool panelOpen;
    // Compared with RateHolder's own flag, not its visibility: closing without submitting hides
    // the parent and leaves this flag true.
    bool holderShown;
  };
  const std::vector<Case> cases = {
      {"five stars", {"RateStar4", "SubmitRate"}, {"No Issues \n Rated stars : 5"}, true, false, false},
      {"four stars", {"RateStar3", "SubmitRate"}, {"No Issues \n Rated stars : 4"}, true, false, false},
      {"two stars: the panel stays with its close button", {"RateStar1", "SubmitRate"}, {}, false, true, false},
      {"two stars, then close", {"RateStar1", "SubmitRate", "CloseRate"}, {"Skipped \n Rated stars : 2"}, false, false, false},
      {"changed from five to three, then close", {"RateStar4", "RateStar2", "CloseRate"}, {"Skipped \n Rated stars : 3"},
       false, false, true},
      {"submit before any star, then close", {"SubmitRate", "CloseRate"}, {}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSettings settings;
    settings.set("mail.address", "feedback@localhost");
    Harness h;
    // Written explicitly so that a case which leaves the pref alone still reads back "false" at
    // the end.
    h.prefs.setString(keys::rated, "false");
    RatingScreen s(h);
    s.open(h);
    for (const char* press : c.presses) {
      // The last case presses SubmitRate before a star is chosen, so a press on a button that is
      // not interactable must still report true here.
      ASSERT_TRUE(h.press(press)) << press;
      h.frames(1);
    }
    h.seconds(1.5);

    std::vector<std::string> bodies;
    for (const auto& m : h.mailer.sent()) bodies.push_back(m.body);
    EXPECT_EQ(bodies, c.bodies);
    // The whole list is compared, so a second opening of the store page would fail as well.
    EXPECT_EQ(h.urlOpener.opened(), c.storeOpened ? std::vector<std::string>{kStore} : std::vector<std::string>{});
    EXPECT_EQ(h.prefs.getString(keys::rated), c.storeOpened ? "true" : "false");
    EXPECT_EQ(s.rating->Rateobjj->activeSelf(), c.panelOpen);
    EXPECT_EQ(s.rating->RateHolder->activeSelf(), c.holderShown);
  }
}

TEST(RatingPanelScreen, OnTheLevelCompleteScreenEveryNameOfThePanelIsItsOwn) {
  Harness h;
  h.prefs.setInt(keys::CurrentLevel, 3);
  h.prefs.setInt(keys::TotalLevelsUnlocked, 3);
  h.open("Finish");
  RateManager* rating = prefab::buildRatingPanel(kit::makeCanvas("RatingCanvas", 50));
  h.frames(1);
  rating->Rateobjj->setActive(true);
  h.frames(1);
  // Lookup by name returns the first match in the world. If Finish had an object with one of these
  // names, a press meant for the panel could go to that object instead.
  for (const char* name : {"Rateobjj", "RateHolder", "RateStar0", "RateStar1", "RateStar2", "RateStar3", "RateStar4",
                           "SubmitRate", "CloseRate"})
    EXPECT_TRUE(inside(h.find(name), rating->Rateobjj)) << name << " is found first somewhere else";
}

TEST(RatingPanelScreen, OnTheLevelCompleteScreenTheHubsRatingTurnOpensIt) {
  struct Case {
    const char* name;
    const char* needRate;
    const char* rated;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"a rating is due", "yes", "false", true},
      {"the configuration asks for none", "no", "false", false},
      {"rated before", "yes", "true", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.prefs.setString(keys::rated, c.rated);
    h.prefs.setInt(keys::CurrentLevel, 3);
    h.prefs.setInt(keys::TotalLevelsUnlocked, 3);
    // The hub as the start scene leaves it, with a configuration that rates at the first request.
    eng::GameObject* services = eng::GameObject::create("Services");
    services->addComponent<DontDestroyObj>();
    services->addComponent<VentroData>();
    services->addComponent<MailHandler>();
    VentroData::hub().NeedRate = c.needRate;
    VentroData::hub().RateAtNum = 1;
    h.open("Finish");
    RateManager* rating = prefab::buildRatingPanel(kit::makeCanvas("RatingCanvas", 50));
    // No call to the hub is made here: the Finish scene asks by itself, and the wait covers the
    // hub's delay plus half a second of margin. The panel must therefore exist before this line.
    h.seconds(VentroData::hub().AddDelay_lc + 0.5);
    EXPECT_EQ(rating->Rateobjj->activeSelf(), c.opens);
    if (!c.opens) continue;
    // No frame runs between the two presses, so submit has to accept the star chosen a moment
    // earlier in the same frame.
    ASSERT_TRUE(h.press("RateStar4"));
    ASSERT_TRUE(h.press("SubmitRate"));
    h.seconds(1.5);
    ASSERT_EQ(h.mailer.sent().size(), 1u);
    EXPECT_EQ(h.mailer.sent()[0].body, "No Issues \n Rated stars : 5");
  }
}

}  // namespace
