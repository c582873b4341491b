// The countdown, the meters and fail triggers, and the level-complete screen's progress rule.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "src/flow/scene_names.h"
#include "src/level/health.h"
#include "src/level/result_screens.h"
#include "src/level/time_manager.h"
#include "src/scenes/prefabs/props.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;

// Besides levels 1 to 20, the cases take 0, 21 and -3, numbers outside the campaign, which all
// fall back to 120 seconds.
TEST(LevelTimer, LimitsByLevel) {
  struct Case {
    int level, limit;
  };
  for (Case c : {Case{0, 120}, Case{1, 150}, Case{8, 150}, Case{2, 180}, Case{16, 180}, Case{17, 190},
                 Case{6, 200}, Case{20, 200}, Case{10, 220}, Case{11, 240}, Case{15, 240}, Case{21, 120}, Case{-3, 120}})
    EXPECT_EQ(TimeManager::limitFor(c.level), c.limit) << "level " << c.level;
}

struct Timer : ::testing::Test {
  test::Harness h;
  TimeManager* timer = nullptr;
  eng::Text* text = nullptr;
  // Stores the level before the scene opens, because the timer takes its limit from that
  // preference. The builder runs when the scene is opened, so `timer` and `text` stay null until
  // this has been called.
  void open(int level) {
    h.prefs.setInt(keys::CurrentLevel, level);
    h.world.registerScene("Timed", [&] {
      GameObject* o = GameObject::create("Timer");
      timer = o->addComponent<TimeManager>();
      text = o->addComponent<eng::Text>();
      timer->TimerText = text;
    });
    h.open("Timed");
  }
};

TEST_F(Timer, ShowsMinutesAndSecondsLeftRoundedDown) {
  open(1);
  h.frames(1);
  // Level 1 allows 150 seconds. One frame leaves a little under 150, which rounds down to 149
  // seconds, or 02:29; another 29.5 seconds leaves about 120.5, shown as 02:00.
  EXPECT_EQ(text->text, "02:29") << "any time passed shows the second below";
  h.seconds(29.5);
  EXPECT_EQ(text->text, "02:00");
  EXPECT_EQ(TimeManager::format(0, 5), "00:05");
}

TEST_F(Timer, CountsOneFrameOfGameTimePerFrameHoweverManyGuiPassesItHas) {
  open(2);
  h.frames(1);
  float before = TimeManager::countdown().guiTime;
  for (int i = 0; i < 60; ++i) {
    // Sixty frames are one second of game time. If the countdown went down on each GUI pass, the
    // five extra events per frame would take off several seconds instead of one.
    for (int e = 0; e < 5; ++e) h.world.pushInputEvent({});  // a busy touch screen
    h.frames(1);
  }
  EXPECT_NEAR(before - TimeManager::countdown().guiTime, 1.0f, 1e-3f);
}

TEST_F(Timer, StandsStillWhilePausedAndFailsAtZero) {
  open(0);
  h.seconds(60);
  // The limit for level 0 is 120 seconds. With 60 played, the 100 paused seconds would run it out
  // if they counted. The 59.8 after the pause bring it to 119.8, still in the scene, and the last
  // half second covers the remaining 0.2.
  h.world.timeScale = 0;
  std::string shown = text->text;
  h.seconds(100);
  EXPECT_EQ(text->text, shown);
  EXPECT_EQ(h.scene(), "Timed");
  h.world.timeScale = 1;
  h.seconds(59.8);
  EXPECT_EQ(h.scene(), "Timed");
  EXPECT_GE(h.runUntilScene(scenes::Fail, 0.5), 0);
  EXPECT_TRUE(h.log.has("Fail.."));
}

TEST_F(Timer, AStoppedTimerNeverFails) {
  open(1);
  h.seconds(10);
  // Stopped after 10 seconds, the timer then sees 200 more, well past level 1's limit of 150, so a
  // countdown still running would have left the scene.
  timer->callMethod("TimerFalse");
  std::string shown = text->text;
  h.seconds(200);
  EXPECT_EQ(h.scene(), "Timed");
  EXPECT_EQ(text->text, shown);
}

// A player body that can touch pickups, zones and the health bar's owner.
GameObject* playerBox(float z) {
  GameObject* p = GameObject::create("Player");
  p->setTag("Player");
  p->transform().setPosition({0, 1, z});
  // Kinematic, so the body stays where a test puts it and moves only when the test sets its
  // position.
  p->addComponent<eng::Rigidbody>()->setKinematic(true);
  p->addComponent<eng::BoxCollider>();
  return p;
}

TEST(Health, TheFifthHitOfTwentyFailsTheLevel) {
  test::Harness h;
  h.world.registerScene("Bar", [] { GameObject::create("Bar")->addComponent<playerHealthbar>(); });
  h.open("Bar");
  h.frames(1);
  EXPECT_EQ(playerHealthbar::Health.get(), 100.0f);
  // Four hits take 100 down to 20, which must not fail the level; the fifth reaches exactly 0, so
  // the failure has to include zero.
  for (int i = 0; i < 4; ++i) playerHealthbar::Health = playerHealthbar::Health - 20;
  h.frames(2);
  EXPECT_EQ(h.scene(), "Bar");
  playerHealthbar::Health = playerHealthbar::Health - 20;
  h.frames(1);
  EXPECT_EQ(h.scene(), scenes::Fail);
}

TEST(Health, TenPickupsFillTheMeterAndCompleteTheLevelOneAndAHalfSecondsLater) {
  test::Harness h;
  GameObject* player = nullptr;
  h.world.registerScene("Pickups", [&] {
    GameObject::create("Meter")->addComponent<playerHealthbarNew>();
    // The pickups stand at z = 0, 10, up to 90, far enough apart that the player touches one at a
    // time. It starts at z = -20, clear of them all.
    for (int i = 0; i < 10; ++i)
      prefab::triggerZone(nullptr, "Crate", {0, 0, float(i) * 10}, {1, 1, 1})->addComponent<Helthbarfull>();
    GameObject* other = GameObject::create("Stranger");
    // Placed on the first pickup with the same kind of body and collider as the player, so the tag
    // is what tells them apart.
    other->transform().setPosition({0, 0.5f, 0});
    other->addComponent<eng::Rigidbody>()->setKinematic(true);
    other->addComponent<eng::BoxCollider>();
    player = playerBox(-20);
  });
  h.open("Pickups");
  h.frames(2);
  EXPECT_NE(h.find("Crate"), nullptr) << "a collider not tagged Player leaves the pickup";
  for (int i = 0; i < 9; ++i) {
    player->transform().setPosition({0, 1, float(i) * 10});
    h.frames(2);
  }
  EXPECT_NEAR(playerHealthbarNew::Health.get(), 0.9f, 1e-5f);
  // Twice the completion delay, so a meter that counted 0.9 as full would have left the scene by
  // now.
  h.seconds(3);
  EXPECT_EQ(h.scene(), "Pickups");
  player->transform().setPosition({0, 1, 90});
  h.frames(2);
  // Adding 0.1f ten times rounds to just above 1, while the same sum in doubles stops just below
  // it. Changing the meter's type could therefore keep it from filling.
  EXPECT_GE(playerHealthbarNew::Health.get(), 1.0f) << "ten tenths in 32-bit floats make a full meter";
  // With the two frames above, this makes about 1.33 seconds since the last pickup, short of the
  // 1.5 second delay; the half second that follows goes past it.
  h.seconds(1.3);
  EXPECT_EQ(h.scene(), "Pickups");
  EXPECT_GE(h.runUntilScene(scenes::Finish, 0.5), 0);
  EXPECT_TRUE(h.log.has("finishheare..."));
  EXPECT_EQ(h.log.count("healthup..."), 10);
  // The value is read through the class, so it can be checked after the level's scene is gone. It
  // must be back at zero for the next level.
  EXPECT_EQ(playerHealthbarNew::Health.get(), 0.0f);
}

TEST(Health, AFailZoneFailsAtOnceAndTheDeadlineAfterFiftyNineAndAHalfSeconds) {
  {
    // The inner block destroys this harness before the deadline's harness is made, so the two
    // worlds never exist together.
    test::Harness h;
    GameObject* player = nullptr;
    h.world.registerScene("Ditch", [&] {
      prefab::triggerZone(nullptr, "Ditch", {0, 0, 0}, {4, 2, 4})->addComponent<Playerfail>();
      player = playerBox(-20);
    });
    h.open("Ditch");
    h.frames(2);
    player->transform().setPosition({0, 1, 0});
    h.frames(2);
    EXPECT_EQ(h.scene(), scenes::Fail);
  }
  test::Harness h;
  GameObject* sand = nullptr;
  h.world.registerScene("Deadline", [&] {
    sand = prefab::shape(nullptr, "Sand", eng::Primitive::Box, {0, 0, 0}, {1, 1, 1}, prefab::paint(eng::Color::white()));
    sand->addComponent<SandScaleanim>();
  });
  h.open("Deadline");
  h.seconds(58.6);
  EXPECT_FALSE(sand->getComponent<eng::MeshRenderer>()->enabled());
  h.world.timeScale = 0;
  h.seconds(10);  // a pause holds the deadline
  h.world.timeScale = 1;
  EXPECT_EQ(h.scene(), "Deadline");
  // 58.6 seconds have counted so far, and 1.2 more reach 59.8, just past the 59.5 second deadline.
  // Had the 10 paused seconds counted, the scene would already have changed.
  EXPECT_GE(h.runUntilScene(scenes::Fail, 1.2), 0);
}

TEST(LevelComplete, RaisesTheProgressOnlyForTheHighestUnlockedLevel) {
  struct Case {
    int current, unlocked, after;
  };
  // Winning level 3 with 3 unlocked gives 4, while replaying level 2 with 4 unlocked leaves 4.
  // Winning level 20 stores 21, one more than there are levels, so readers of this value must
  // expect it.
  for (Case c : {Case{3, 3, 4}, Case{2, 4, 4}, Case{5, 5, 6}, Case{20, 20, 21}, Case{0, 0, 1}, Case{0, 1, 1}}) {
    test::Harness h;
    h.prefs.setInt(keys::CurrentLevel, c.current);
    // A zero leaves the key unwritten, so that case covers a player with no stored progress.
    if (c.unlocked) h.prefs.setInt(keys::TotalLevelsUnlocked, c.unlocked);
    h.open(scenes::Finish);
    EXPECT_EQ(h.prefs.getInt(keys::TotalLevelsUnlocked), c.after) << c.current << " of " << c.unlocked;
  }
}

}  // namespace
