// The level selection as the player meets it: padlocks over the levels not yet open, the strip
// opened on the newest level, level cards that start the play scene or do nothing, the bottom
// buttons, the first-visit marker and dragging the strip.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/input/input.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/menus/level_selection.h"
#include "src/state/prefs_keys.h"
#include "tests/game/screens_support.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// Distance from one card to the next in the strip. Bringing level n to the middle moves the
// content to -kSlot * (n - 1), for example -575 for level 2 and -10925 for level 20.
constexpr float kSlot = 575;

std::string level(int n) { return "Level" + std::to_string(n); }

// One state of the player's progress and what the screen must make of it. The stored number and
// the count of open levels part ways at the end: 21 stored still means 20 open.
struct Progress {
  std::optional<int> stored;  // "TotalLevelsUnlocked" before the visit; none: a first visit
  int open;                   // levels 1..open start
  float listX;                // where the strip opens, content local x
  const char* inTheMiddle;    // the card in the middle of the screen
};

// Covers the edges: nothing stored, which acts like 1, the first step, the last level, and one
// past it, where the strip opens on the card after level 20.
const Progress kProgress[] = {
    {std::nullopt, 1, 0, "Level1"},
    {1, 1, 0, "Level1"},
    {2, 2, -kSlot, "Level2"},
    {20, 20, -kSlot * 19, "Level20"},
    {21, 20, -kSlot * 20, "AllLevelsDone"},
};

// The progress is stored before the scene opens, because the screen builds its locks and places
// its strip from it on opening.
void openWith(Harness& h, const Progress& p) {
  if (p.stored) h.prefs.setInt(keys::TotalLevelsUnlocked, *p.stored);
  h.open(scenes::LevelSelection);
  h.frames(1);
}

TEST(LevelSelectionScreen, LocksCoverExactlyTheLevelsNotYetOpen) {
  for (const Progress& p : kProgress) {
    Harness h;
    openWith(h, p);
    // A first visit writes the starting value 1; any value already stored stays as it was.
    EXPECT_EQ(h.prefs.getInt(keys::TotalLevelsUnlocked), p.stored.value_or(1));
    // Level 1 is open in every state, so it has no padlock at all.
    EXPECT_EQ(h.find("Lock1"), nullptr);
    for (int n = 2; n <= 20; ++n)
      EXPECT_EQ(h.find("Lock" + std::to_string(n)) != nullptr, n > p.open) << "T " << p.stored.value_or(0) << " lock " << n;
  }
}

TEST(LevelSelectionScreen, TheStripOpensOnTheNewestLevelAndStaysThere) {
  for (const Progress& p : kProgress) {
    Harness h;
    openWith(h, p);
    eng::GameObject* content = h.find("LevelContent");
    ASSERT_NE(content, nullptr);
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, p.listX) << p.inTheMiddle;
    h.seconds(2);  // the drag scrolling must not pull it anywhere else
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, p.listX) << p.inTheMiddle;
    // Checks the result on screen as well as the offset, so a change in card width or strip layout
    // that leaves the offset alone is still noticed.
    eng::Vec2 middle = screens::centreOf(h.find("LevelList"));
    EXPECT_NEAR(screens::centreOf(h.find(p.inTheMiddle)).x, middle.x, 0.5f) << p.inTheMiddle;
  }
}

TEST(LevelSelectionScreen, OpenLevelsStartThePlaySceneAndLockedOnesDoNothing) {
  for (const Progress& p : kProgress)
    for (int n : {1, 2, p.open, p.open + 1, 20}) {
      // With all 20 levels open, p.open + 1 is 21, which has no card.
      if (n > 20) continue;
      Harness h;
      // A level that none of the presses picks, so a locked card that wrote its own number would
      // be noticed.
      h.prefs.setInt(keys::CurrentLevel, 7);
      openWith(h, p);
      // The press must land on locked cards too; it is their answer to it that differs.
      ASSERT_TRUE(h.press(level(n)));
      h.frames(1);
      bool opens = n <= p.open;
      EXPECT_EQ(h.scene(), opens ? scenes::Loading : scenes::LevelSelection) << "T " << p.open << " level " << n;
      EXPECT_EQ(h.prefs.getInt(keys::CurrentLevel), opens ? n : 7) << "T " << p.open << " level " << n;
      // Only looked at after a start: the name is static and may still hold the target of an
      // earlier run.
      if (opens) {
        EXPECT_EQ(Loading::levelName.get(), scenes::MainLevel);
      }
    }
}

TEST(LevelSelectionScreen, ALevelCardLeadsAllTheWayIntoThePlayScene) {
  Harness h;
  h.prefs.setInt(keys::TotalLevelsUnlocked, 4);
  h.open(scenes::LevelSelection);
  h.frames(1);
  ASSERT_TRUE(h.press("Level3"));
  // A result of zero or more means the scene was reached within the time limit.
  EXPECT_GE(h.runUntilScene(scenes::MainLevel, 3.0), 0);
  EXPECT_EQ(h.prefs.getInt(keys::CurrentLevel), 3);
}

TEST(LevelSelectionScreen, HomeAndStoreGoThroughTheLoadingScreen) {
  struct Case {
    const char* button;
    std::string_view target;
  };
  for (Case c : {Case{"Home", scenes::MenuNew}, Case{"Store", scenes::Store}}) {
    Harness h;
    h.open(scenes::LevelSelection);
    h.frames(1);
    ASSERT_TRUE(h.press(c.button));
    h.frames(1);
    EXPECT_EQ(h.scene(), scenes::Loading) << c.button;
    EXPECT_GE(h.runUntilScene(c.target, 3.0), 0) << c.button;
  }
}

// A stored 1 becomes 2 and no advert is asked for; a stored 2 stays and the advert call is
// scheduled.
TEST(LevelSelectionScreen, TheFirstVisitAfterInstallMarksItselfAndAsksForNoAdvert) {
  struct Case {
    int before, after;
    bool advert;
  };
  for (Case c : {Case{1, 2, false}, Case{2, 2, true}}) {
    Harness h;
    h.prefs.setInt(keys::isFirstTime, c.before);
    // The hub has to be there before the screen opens, since the screen schedules the advert call
    // on it.
    VentroData* hub = screens::keepHubAlive();
    h.open(scenes::LevelSelection);
    h.frames(1);
    EXPECT_EQ(h.prefs.getInt(keys::isFirstTime), c.after);
    // Looked at after one frame, while the call is still waiting to run.
    EXPECT_EQ(hub->isInvoking("CallMyAds"), c.advert) << "isFirstTime " << c.before;
    if (c.advert) {
      EXPECT_EQ(hub->Ad_Mpage, "LS");
    }
  }
}

TEST(LevelSelectionScreen, MoreGamesOpensTheStorePageOnlyWhenTheHubIsThere) {
  for (bool withHub : {true, false}) {
    Harness h;
    // Without the hub the button can still be pressed, but it must open nothing and leave the
    // player on this screen.
    if (withHub) screens::keepHubAlive();
    h.open(scenes::LevelSelection);
    h.frames(1);
    ASSERT_TRUE(h.press("More"));
    h.frames(2);
    EXPECT_EQ(h.scene(), scenes::LevelSelection);
    if (withHub) {
      // Exactly one page for one press; the size is asserted first because the next line reads the
      // first entry.
      ASSERT_EQ(h.urlOpener.opened().size(), 1u);
      EXPECT_EQ(h.urlOpener.opened()[0], "market://details?id=false");
    } else {
      EXPECT_TRUE(h.urlOpener.opened().empty());
    }
  }
}

TEST(LevelSelectionScreen, DraggingAcrossACardScrollsTheStripInsteadOfStartingTheLevel) {
  Harness h;
  // With ten levels open the strip starts at -5175, which leaves nine cards of room for a drag to
  // the right.
  h.prefs.setInt(keys::TotalLevelsUnlocked, 10);
  h.prefs.setInt(keys::CurrentLevel, 4);
  h.open(scenes::LevelSelection);
  h.frames(1);
  eng::GameObject* content = h.find("LevelContent");
  float before = content->transform().localPosition().x;

  eng::Vec2 at = screens::centreOf(h.find("Level10"));  // the screen is 1280 x 720: canvas units are pixels
  eng::Input& input = eng::Input::get();
  input.touchBegan(0, at);
  h.frames(1);
  // Thirty steps of 20 pixels, one a frame, make 600 pixels, a little more than one slot. Starting
  // from the middle at 640 the finger ends at 1240, still on the 1280 wide screen.
  for (int i = 1; i <= 30; ++i) {
    input.touchMoved(0, {at.x + float(i) * 20, at.y});
    h.frames(1);
  }
  input.touchEnded(0, {at.x + 600, at.y});
  // Time for the strip to glide on and settle before its place is read.
  h.seconds(2);

  EXPECT_GT(content->transform().localPosition().x, before + kSlot / 2) << "dragged right: towards level 1";
  EXPECT_LE(content->transform().localPosition().x, 0.0f) << "never past the first level";
  EXPECT_EQ(h.scene(), scenes::LevelSelection);
  // The drag began on an open card, so an unchanged level shows that the release did not count as
  // a tap.
  EXPECT_EQ(h.prefs.getInt(keys::CurrentLevel), 4);
  float x = content->transform().localPosition().x;
  // Rounds to the nearest whole slot; -4600, for example, is exactly eight slots and puts level 9
  // in the middle.
  EXPECT_NEAR(x, kSlot * std::round(x / kSlot), 1.0f) << "settled with a card in the middle";
}

TEST(LevelSelectionScreen, TicksMarkTheLevelsAlreadyWon) {
  for (const Progress& p : kProgress) {
    Harness h;
    openWith(h, p);
    // Uses the stored number, not p.open: at 20 the last level is open but not yet won, at 21 it
    // is won and all 20 cards carry a tick.
    int unlocked = p.stored.value_or(1);
    for (int n = 1; n <= 20; ++n)
      EXPECT_EQ(h.find("Won" + std::to_string(n)) != nullptr, n < unlocked) << "T " << unlocked << " level " << n;
  }
}

TEST(LevelSelectionScreen, TheBackKeyGoesHome) {
  Harness h;
  h.open(scenes::LevelSelection);
  h.frames(1);
  // The key is held for one whole frame, so the screen gets to see it, and released before the
  // wait so that the next scene does not find it still down.
  eng::Input::get().setKey(eng::Key::Escape, true);
  h.frames(1);
  eng::Input::get().setKey(eng::Key::Escape, false);
  EXPECT_GE(h.runUntilScene(scenes::MenuNew, 4), 0);
}

}  // namespace
