// Keyframe animation players: sampling, events, looping, and scaled time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace eng;

namespace {

// An excavator that hears its animation's events.
class Excavator : public Behaviour {
 public:
  // An animation event carries a method name as text, so each receiver method is registered here
  // under its name. The two cover both forms of call: one that takes the event's text argument and
  // one that takes nothing.
  Excavator() {
    method("Dig", &Excavator::Dig);
    method("Dump", &Excavator::Dump);
  }
  void Dig(const std::string& arg) { heard.push_back("Dig " + arg); }
  void Dump() { heard.push_back("Dump"); }
  std::vector<std::string> heard;
};

// Arm swings 0 -> 90 degrees over 1 s; the bucket (a grandchild) rises 0 -> 2 m; digs at 0.5 s,
// dumps at the end.
AnimationClip digClip(bool loop) {
  AnimationClip c;
  c.name = "dig";
  c.loop = loop;
  c.curves.push_back({"Arm", TransformCurve::Rotation, {{0, {0, 0, 0}}, {1, {0, 90, 0}}}});
  // Lifts in the first half and slides along z in the second, holding y at 2: at 0.75 s it stands
  // at z = 4 * 0.5 = 2. The path runs from the object that holds the player down through its
  // children.
  c.curves.push_back({"Arm/Bucket", TransformCurve::Position, {{0, {0, 0, 0}}, {0.5f, {0, 2, 0}}, {1, {0, 2, 4}}}});
  c.events.push_back({0.5f, "Dig", "soil"});
  // Lies exactly on the clip's end, so it tests that the last instant is not lost when playback
  // finishes or wraps.
  c.events.push_back({1.0f, "Dump", ""});
  return c;
}

// Holds a world with one Excavator/Arm/Bucket chain. A test calls build() before anything else,
// since the pointers stay null until the scene has loaded.
class Animating : public ::testing::Test {
 protected:
  void build(bool loop, bool autoPlay = true) {
    // The parameters are captured by value, so the scene function does not depend on build()'s
    // arguments still existing.
    world.registerScene("S", [=, this] {
      GameObject* root = GameObject::create("Excavator");
      GameObject* arm = GameObject::create("Arm", root);
      GameObject::create("Bucket", arm);
      excavator = root->addComponent<Excavator>();
      player = root->addComponent<AnimationPlayer>();
      player->clip = digClip(loop);
      player->playAutomatically = autoPlay;
    });
    world.loadSceneNow("S");
  }
  void run(float seconds) {
    // Adding 0.5 before the cut to int rounds to the nearest frame count: 0.45 s gives 9 frames
    // even if the float division lands just under 9.
    for (int i = 0; i < int(seconds / 0.05f + 0.5f); ++i) world.frame(0.05f);
  }
  Transform& bucket() { return *excavator->transform().find("Arm/Bucket"); }
  float armYaw() { return excavator->transform().find("Arm")->localEulerAngles().y; }

  World world;
  Excavator* excavator = nullptr;
  AnimationPlayer* player = nullptr;
};

TEST_F(Animating, SamplesKeysLinearlyOnDescendants) {
  build(false);
  run(0.25f);
  EXPECT_NEAR(armYaw(), 22.5f, 1e-3f);
  EXPECT_NEAR(bucket().localPosition().y, 1, 1e-4f);
  run(0.5f);
  EXPECT_NEAR(armYaw(), 67.5f, 1e-3f);
  EXPECT_NEAR(bucket().localPosition().z, 2, 1e-4f);
}

TEST_F(Animating, PlayedOnceFiresEachEventOnceAndHoldsTheLastPose) {
  build(false);
  // Stops at 0.45 s and then 0.55 s, either side of the event at 0.5 s, so small float errors in
  // the summed time cannot change the result.
  run(0.45f);
  EXPECT_TRUE(excavator->heard.empty());
  run(0.1f);
  EXPECT_EQ(excavator->heard, (std::vector<std::string>{"Dig soil"}));
  run(2);
  EXPECT_EQ(excavator->heard, (std::vector<std::string>{"Dig soil", "Dump"}));
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(player->time(), 1);
  EXPECT_NEAR(armYaw(), 90, 1e-3f);
  EXPECT_EQ(bucket().localPosition(), (Vec3{0, 2, 4}));
}

// 2.6 s is two full passes and 0.6 s of a third, which gives Dig three times and Dump twice. The
// bucket is then a fifth of the way between its last two keys: z = 4 * 0.1 / 0.5 = 0.8.
TEST_F(Animating, LoopingWrapsAndFiresEveryPass) {
  build(true);
  run(2.6f);
  EXPECT_EQ(excavator->heard,
            (std::vector<std::string>{"Dig soil", "Dump", "Dig soil", "Dump", "Dig soil"}));
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.6f, 1e-3f);
  EXPECT_NEAR(bucket().localPosition().z, 0.8f, 1e-3f);
}

TEST_F(Animating, StopsWithTimeScaleDisablingAndStop) {
  build(true);
  run(0.2f);
  world.timeScale = 0;
  run(1);
  EXPECT_NEAR(player->time(), 0.2f, 1e-4f);
  world.timeScale = 1;
  player->setEnabled(false);
  run(1);
  EXPECT_NEAR(player->time(), 0.2f, 1e-4f);
  player->setEnabled(true);
  // Double speed turns 0.1 s of frames into 0.2 s of clip, from 0.2 to 0.4. That stays short of
  // the Dig event at 0.5, so the list of heard events must still be empty at the end.
  player->speed = 2;
  run(0.1f);
  EXPECT_NEAR(player->time(), 0.4f, 1e-4f);
  // Stopping keeps the time reached; it does not rewind to 0.
  player->stop();
  run(1);
  EXPECT_NEAR(player->time(), 0.4f, 1e-4f);
  EXPECT_TRUE(excavator->heard.empty());
}

TEST_F(Animating, WaitsForPlayWhenNotAutomatic) {
  build(false, false);
  run(1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(excavator->heard.empty());
  player->play();
  run(1);
  EXPECT_EQ(excavator->heard.size(), 2u);
}

TEST_F(Animating, EventWithNoReceiverIsLogged) {
  build(false);
  // Added after the scene has loaded and behind later events, so the player must take up changes
  // to its clip and not rely on the list being in time order.
  player->clip.events.push_back({0.1f, "Honk", ""});
  LogCapture log;
  run(0.2f);
  EXPECT_TRUE(log.hasPart("AnimationEvent 'Honk'"));
}

}  // namespace
