// The level-complete and level-failed screens as the player meets them: the unlock rule, where
// each button leads, that the failed screen changes nothing, and More games.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/ui/text.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/level/fail_reason.h"
#include "src/level/result_screens.h"
#include "src/level/time_manager.h"
#include "src/state/prefs_keys.h"
#include "tests/game/screens_support.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// The rule the cases pin down is that the unlocked count becomes the larger of its old value and
// the completed level plus one. Level 5 with 5 unlocked gives 6, level 7 with only 4 gives 8, and
// level 3 with 9 stays at 9, so replaying an early level takes nothing away. There is no cap at
// the last level: 20 gives 21.
TEST(FinishScreen, CompletingTheHighestOpenLevelOpensTheNextOne) {
  struct Case {
    int current;
    std::optional<int> unlocked;
    int after;
  };
  for (Case c : {Case{5, 5, 6}, Case{5, 6, 6}, Case{3, 9, 9}, Case{7, 4, 8}, Case{20, 20, 21}, Case{0, std::nullopt, 1}}) {
    Harness h;
    h.prefs.setInt(keys::CurrentLevel, c.current);
    // An empty optional leaves the key unwritten, so that case meets a save with no unlock count
    // at all and must still arrive at 1.
    if (c.unlocked) h.prefs.setInt(keys::TotalLevelsUnlocked, *c.unlocked);
    h.open(scenes::Finish);
    // Read before a single frame has run, so the unlock has to happen while the scene opens.
    // Reading it again after a second of frames catches an unlock that is repeated, which would
    // push the count beyond one step.
    EXPECT_EQ(h.prefs.getInt(keys::TotalLevelsUnlocked), c.after) << "level " << c.current << " before the first frame";
    h.seconds(1);
    EXPECT_EQ(h.prefs.getInt(keys::TotalLevelsUnlocked), c.after) << "level " << c.current;
    EXPECT_EQ(h.prefs.getInt(keys::CurrentLevel), c.current);
  }
}

TEST(FinishScreen, NextLeadsToTheLevelSelectionAndRetryReplaysTheSameLevel) {
  struct Case {
    const char* button;
    std::string_view target;
  };
  for (Case c : {Case{"Next", scenes::LevelSelection}, Case{"Retrybtn", scenes::MainLevel}, Case{"Home", scenes::MenuNew}}) {
    Harness h;
    h.prefs.setInt(keys::CurrentLevel, 6);
    h.prefs.setInt(keys::TotalLevelsUnlocked, 6);
    h.open(scenes::Finish);
    h.frames(1);
    ASSERT_TRUE(h.press(c.button));
    // The press leads to the loading screen first, and the real target opens only after its wait.
    // Hence one frame for the first check and up to 3 s for the second.
    h.frames(1);
    EXPECT_EQ(h.scene(), scenes::Loading) << c.button;
    EXPECT_GE(h.runUntilScene(c.target, 3.0), 0) << c.button;
    // Next does not advance the current level either: it stays at 6 until something after this
    // screen changes it.
    EXPECT_EQ(h.prefs.getInt(keys::CurrentLevel), 6) << c.button;
  }
}

TEST(FinishScreen, ShowsTheLevelClearedAndPopsThreeStars) {
  Harness h;
  h.prefs.setInt(keys::CurrentLevel, 12);
  h.open(scenes::Finish);
  auto* screen = h.find("FinishButtons")->getComponent<Levelfinishbtns>();
  const std::pair<const char*, eng::GameObject*> elements[] = {
      {"Title", screen->Title}, {"next", screen->next},   {"home", screen->home},   {"more", screen->more},
      {"Retry", screen->Retry}, {"Star1", screen->Star1}, {"star2", screen->star2}, {"star3", screen->star3}};
  // The screen's own references must be the very objects found by name, otherwise the tween checks
  // below would watch different elements from the ones the screen moves.
  for (auto [name, ref] : elements) EXPECT_EQ(ref, h.find(name)) << name;
  h.frames(1);
  // One frame in, elements still waiting out their delay must count as tweening too. The latest
  // entrance waits 0.8 s and runs for 1 s, so the 2.5 s that follow outlast them all.
  for (auto [name, ref] : elements) EXPECT_TRUE(eng::tween::isTweening(ref)) << name;
  h.seconds(2.5);
  for (auto [name, ref] : elements) EXPECT_FALSE(eng::tween::isTweening(ref)) << name;
  for (const char* star : {"Star1", "star2", "star3"}) EXPECT_FLOAT_EQ(h.find(star)->transform().localScale().x, 1) << star;
  EXPECT_EQ(h.find("LevelLine")->getComponent<eng::Text>()->text, "Level 12 cleared!");
}

TEST(ResultScreens, TimeUsedReadsInMinutesAndSecondsOfTheLimit) {
  struct Case {
    int used, limit;
    const char* line;
  };
  // The used time is held between zero and the limit: 200 of 180 reads 3:00 and -4 reads 0:00. A
  // limit of 0 means there was no timing and gives an empty line. Seconds keep two digits, as in
  // 0:00.
  for (Case c : {Case{83, 150, "Time 1:23 of 2:30"}, Case{0, 220, "Time 0:00 of 3:40"},
                 Case{59, 60, "Time 0:59 of 1:00"}, Case{60, 240, "Time 1:00 of 4:00"},
                 Case{200, 180, "Time 3:00 of 3:00"}, Case{-4, 150, "Time 0:00 of 2:30"}, Case{30, 0, ""}}) {
    SCOPED_TRACE(testing::Message() << c.used << " of " << c.limit);
    EXPECT_EQ(timeUsedText(c.used, c.limit), c.line);
  }
}

// Both end screens say how long the level took, as the countdown left it: the seconds the timer
// showed left taken from the limit; with no level timed, nothing.
TEST(ResultScreens, BothScreensShowTheTimeUsedOfTheLimit) {
  struct Case {
    std::string_view scene;
    float limit, left;
    const char* line;
  };
  // Fractions of a used second are dropped: 150 - 67.2 = 82.8 reads 1:22, and 220 - 140.9 = 79.1
  // reads 1:19.
  for (Case c : {Case{scenes::Finish, 150, 67.2f, "Time 1:22 of 2:30"}, Case{scenes::Fail, 200, 0, "Time 3:20 of 3:20"},
                 Case{scenes::Fail, 220, 140.9f, "Time 1:19 of 3:40"}, Case{scenes::Finish, 0, 0, ""}}) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.left << " s left of " << c.limit);
    Harness h;
    h.prefs.setInt(keys::CurrentLevel, 3);
    // The countdown is shared state reached through a static call, so it is filled in before the
    // scene opens and the screen finds it whenever it composes its line.
    TimeManager::countdown().limit = c.limit;
    TimeManager::countdown().guiTime = c.left;
    h.open(c.scene);
    h.frames(1);
    eng::GameObject* line = h.find("TimeUsed");
    // The text object must exist even in the untimed case, where only its text is empty.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getComponent<eng::Text>()->text, c.line);
  }
}

// After the last level there is no next one: the big button says it leads to the level list, and
// does; before it, it says Next.
TEST(FinishScreen, TheLastLevelOffersTheLevelListInsteadOfNext) {
  struct Case {
    int level;
    const char* caption;
    const char* levelLine;
  };
  for (Case c :
       {Case{19, "Next  \u25B6", "Level 19 cleared!"}, Case{20, "Level list", "Level 20 cleared: all done!"}}) {
    SCOPED_TRACE(c.level);
    Harness h;
    h.prefs.setInt(keys::CurrentLevel, c.level);
    h.prefs.setInt(keys::TotalLevelsUnlocked, c.level);
    h.open(scenes::Finish);
    h.frames(1);
    ASSERT_NE(h.find("NextText"), nullptr);
    EXPECT_EQ(h.find("NextText")->getComponent<eng::Text>()->text, c.caption);
    EXPECT_EQ(h.find("LevelLine")->getComponent<eng::Text>()->text, c.levelLine);
    // The button keeps its object name on the last level; only the caption differs, so the same
    // press serves both cases.
    ASSERT_TRUE(h.press("Next"));
    EXPECT_GE(h.runUntilScene(scenes::LevelSelection, 3.0), 0);
  }
}

TEST(FailScreen, ChangesNoSavedValueWhateverItShows) {
  Harness h;
  h.prefs.setInt(keys::CurrentLevel, 9);
  h.prefs.setInt(keys::TotalLevelsUnlocked, 9);
  h.prefs.setString(keys::Sound, "Off");
  // The snapshot is taken after the three writes and compared whole, so a key that is added,
  // removed or altered during the 3 s on screen fails the test.
  auto before = h.prefs.entries();
  h.open(scenes::Fail);
  h.seconds(3);
  EXPECT_EQ(h.prefs.entries(), before);
  EXPECT_EQ(h.find("LevelLine")->getComponent<eng::Text>()->text, "Level 9 \u2014 you know the way now. Try again!")
      << "nothing known of how near the player came: no \"so close\"";
  auto* screen = h.find("FailButtons")->getComponent<failbtns>();
  const std::pair<const char*, eng::GameObject*> elements[] = {
      {"Title", screen->Title}, {"retry", screen->retry}, {"home", screen->home}, {"more", screen->more}, {"store", screen->store}};
  for (auto [name, ref] : elements) EXPECT_EQ(ref, h.find(name)) << name;
}

TEST(FailScreen, SaysSoCloseOnlyNearTheGoalOrWithMostOfTheTaskDone) {
  struct Case {
    FailNearness near;
    const char* line;
  };
  const char* close = " \u2014 so close! Try again.";
  const char* onTheWay = " \u2014 well on the way. Try again!";
  const char* far = " \u2014 you know the way now. Try again!";
  // Either measure is enough for "so close": 25 m with a share of 0.1, or 300 m with 0.85. The
  // distance limit lies between 25 and 26 m, and "well on the way" starts somewhere above 0.39 and
  // no later than 0.5. A negative figure means unknown and must not pass for a small distance,
  // which is why -1 with -1 gets the plain line.
  for (Case c : {Case{{8, -1}, close}, Case{{25, 0.1f}, close}, Case{{26, -1}, far}, Case{{300, 0.85f}, close},
                 Case{{300, 0.5f}, onTheWay}, Case{{300, 0.39f}, far}, Case{{-1, -1}, far}, Case{{-1, 0.95f}, close},
                 Case{{400, 0}, far}}) {
    SCOPED_TRACE(testing::Message() << c.near.metresToGoal << " m, share " << c.near.taskShare);
    // Compares the characters; a plain equality check on two C strings would compare their
    // addresses.
    EXPECT_STREQ(failEncouragement(c.near), c.line);
  }
}

TEST(FailScreen, RetryReplaysTheSameLevelAndHomeAndStoreGoThroughLoading) {
  struct Case {
    const char* button;
    std::string_view target;
  };
  for (Case c : {Case{"Retry", scenes::MainLevel}, Case{"Home", scenes::MenuNew}, Case{"Store", scenes::Store}}) {
    Harness h;
    h.prefs.setInt(keys::CurrentLevel, 4);
    h.prefs.setInt(keys::TotalLevelsUnlocked, 8);
    h.open(scenes::Fail);
    h.frames(1);
    ASSERT_TRUE(h.press(c.button));
    h.frames(1);
    EXPECT_EQ(h.scene(), scenes::Loading) << c.button;
    EXPECT_GE(h.runUntilScene(c.target, 3.0), 0) << c.button;
    EXPECT_EQ(h.prefs.getInt(keys::CurrentLevel), 4) << c.button;
    EXPECT_EQ(h.prefs.getInt(keys::TotalLevelsUnlocked), 8) << c.button;
  }
}

TEST(ResultScreens, MoreGamesHandsThePromotedAppsPageToTheUrlOpener) {
  for (std::string_view scene : {scenes::Finish, scenes::Fail}) {
    Harness h;
    VentroData* hub = screens::keepHubAlive();
    h.open(scene);
    h.frames(1);
    ASSERT_TRUE(h.press("More"));
    // An assertion that stops the test, because the next line reads the first entry. Exactly one
    // opening is allowed per press.
    ASSERT_EQ(h.urlOpener.opened().size(), 1u) << scene;
    EXPECT_EQ(h.urlOpener.opened()[0], "market://details?id=false") << scene;
    EXPECT_TRUE(h.log.has("More....")) << scene;
    EXPECT_EQ(hub->Ad_Mpage, scene == scenes::Finish ? "LC" : "LF") << "the screen asked for its advert";
    // Two more frames give a scene change time to show: the press must leave the player on the
    // result screen.
    h.frames(2);
    EXPECT_EQ(h.scene(), scene);
  }
}

}  // namespace

namespace {

// Each screen asks the ad hub with its own placement and its own delay from the configuration:
// level complete "LC" after AddDelay_lc, level failed "LF" after AddDelay_lf, the pause button
// "LS" after AddDelay_ls (counted once the game runs again: the pause freezes game time).
TEST(AdvertRequests, EachScreenAsksWithItsOwnPlacementAndDelay) {
  struct Case {
    const char* name;
    std::string_view scene;
    std::vector<const char*> presses;  // after the screen's first frame
    const char* page;
    float delay;
  };
  const std::vector<Case> cases = {
      {"level complete", scenes::Finish, {}, "LC", 0.3f},
      {"level failed", scenes::Fail, {}, "LF", 0.6f},
      {"the pause button, then resume", scenes::MainLevel, {"HelpOK", "Pause", "Resume"}, "LS", 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    VentroData* hub = screens::keepHubAlive();
    // Three different delays, 0.3 s apart, so a screen that reads another one's setting misses the
    // window of about 0.1 s either side checked below.
    VentroData::hub().AddDelay_lc = 0.3f;
    VentroData::hub().AddDelay_lf = 0.6f;
    VentroData::hub().AddDelay_ls = 0.9f;
    h.prefs.setInt(keys::CurrentLevel, 3);
    h.open(c.scene);
    h.frames(1);
    // Each press gets a frame of its own, so the next button is pressed only after the previous
    // one has taken effect. For the result screens the list is empty and the request comes from
    // opening alone.
    for (const char* press : c.presses) {
      ASSERT_TRUE(h.press(press)) << press;
      h.frames(1);
    }
    // The placement is set as soon as the screen asks, while the request itself is still pending
    // under its delay.
    EXPECT_EQ(hub->Ad_Mpage, c.page);
    ASSERT_TRUE(hub->isInvoking("CallMyAds"));
    // For a delay of 0.3 s the count is read about 0.2 s in, where it must be 0, and again at
    // about 0.4 s, where it must be exactly 1. The frame already played after the request uses up
    // a little of the early margin.
    h.seconds(c.delay - 0.1);
    EXPECT_EQ(hub->TempCount, 0) << "asked too early";
    h.seconds(0.2);
    EXPECT_EQ(hub->TempCount, 1) << "the request's decision came";
  }
}

}  // namespace
