// Tweens driven by real world frames, and the ease curves they use.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/tween.h"
#include "engine/core/world.h"

using namespace eng;

namespace {

// Values at chosen times, worked out from each curve's closed form.
TEST(Ease, ValuesAtChosenTimes) {
  // The name goes into the failure trace, where the enum alone would not say which curve broke.
  struct Case {
    Ease e;
    const char* name;
    float t, value;
  };
  // The in-out curves are sampled away from 0.5, because their two halves meet there at 0.5 and
  // the check would not tell them apart. For example, easeInOutQuad at 0.25 is 2 * 0.25 * 0.25 =
  // 0.125. Back, elastic and spring curves may leave the range 0 to 1, hence the negative values
  // and those above 1. The second easeOutBounce sample, at 0.9, falls on a later arc of the bounce
  // than the one at 0.5.
  const Case cases[] = {
      {Ease::linear, "linear", 0.5f, 0.5f},
      {Ease::easeInQuad, "easeInQuad", 0.5f, 0.25f},
      {Ease::easeOutQuad, "easeOutQuad", 0.5f, 0.75f},
      {Ease::easeInOutQuad, "easeInOutQuad", 0.25f, 0.125f},
      {Ease::easeInCubic, "easeInCubic", 0.5f, 0.125f},
      {Ease::easeOutCubic, "easeOutCubic", 0.5f, 0.875f},
      {Ease::easeInOutCubic, "easeInOutCubic", 0.25f, 0.0625f},
      {Ease::easeInQuart, "easeInQuart", 0.5f, 0.0625f},
      {Ease::easeOutQuart, "easeOutQuart", 0.5f, 0.9375f},
      {Ease::easeInOutQuart, "easeInOutQuart", 0.25f, 0.03125f},
      {Ease::easeInQuint, "easeInQuint", 0.5f, 0.03125f},
      {Ease::easeOutQuint, "easeOutQuint", 0.5f, 0.96875f},
      {Ease::easeInOutQuint, "easeInOutQuint", 0.25f, 0.015625f},
      {Ease::easeInSine, "easeInSine", 0.5f, 0.2928932f},
      {Ease::easeOutSine, "easeOutSine", 0.5f, 0.7071068f},
      {Ease::easeInOutSine, "easeInOutSine", 0.25f, 0.1464466f},
      {Ease::easeInOutSine, "easeInOutSine", 0.75f, 0.8535534f},
      {Ease::easeInExpo, "easeInExpo", 0.5f, 0.03125f},
      {Ease::easeOutExpo, "easeOutExpo", 0.5f, 0.96875f},
      {Ease::easeInOutExpo, "easeInOutExpo", 0.25f, 0.015625f},
      {Ease::easeInCirc, "easeInCirc", 0.5f, 0.1339746f},
      {Ease::easeOutCirc, "easeOutCirc", 0.5f, 0.8660254f},
      {Ease::easeInOutCirc, "easeInOutCirc", 0.25f, 0.0669873f},
      {Ease::easeInBack, "easeInBack", 0.5f, -0.0876975f},
      {Ease::easeOutBack, "easeOutBack", 0.5f, 1.0876975f},
      {Ease::easeInOutBack, "easeInOutBack", 0.25f, -0.0996818f},
      {Ease::easeInBounce, "easeInBounce", 0.5f, 0.234375f},
      {Ease::easeOutBounce, "easeOutBounce", 0.5f, 0.765625f},
      {Ease::easeOutBounce, "easeOutBounce", 0.9f, 0.988125f},
      {Ease::easeInOutBounce, "easeInOutBounce", 0.25f, 0.1171875f},
      {Ease::easeInElastic, "easeInElastic", 0.5f, -0.015625f},
      {Ease::easeOutElastic, "easeOutElastic", 0.5f, 1.015625f},
      {Ease::easeInOutElastic, "easeInOutElastic", 0.25f, 0.0119694f},
      {Ease::spring, "spring", 0.5f, 1.0510158f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ease(c.e, c.t), c.value, 2e-5f) << "at t=" << c.t;
    // A curve that did not start at 0 would make a tween jump on its first step, and one that did
    // not end at 1 would leave the object short of its target.
    EXPECT_NEAR(ease(c.e, 0), 0, 1e-6f);
    EXPECT_NEAR(ease(c.e, 1), 1, 1e-6f);
  }
}

// Gives each test one box at height 2. The non-zero y shows whether a tween disturbs an axis it
// was not given.
class Tweening : public ::testing::Test {
 protected:
  void SetUp() override {
    world.registerScene("S", [this] {
      box = GameObject::create("Box");
      box->transform().setPosition({0, 2, 0});
    });
    world.loadSceneNow("S");
  }
  void run(float seconds, float frame = 0.05f) {
    // Rounds to the nearest whole number of frames, so a quotient just below an integer does not
    // lose a frame.
    for (int i = 0; i < int(seconds / frame + 0.5f); ++i) world.frame(frame);
  }
  Vec3 pos() const { return box->transform().position(); }

  World world;
  GameObject* box = nullptr;
};

// The delay is not part of the motion: 0.45 s after the start only 0.25 s of the ease has passed,
// so x is 4 * 0.1464 = 0.586. The last 0.75 s completes the one-second move.
TEST_F(Tweening, MoveGivenAxesOnlyAfterTheDelayAlongTheEase) {
  tween::moveTo(box, {.x = 4, .time = 1, .delay = 0.2f, .ease = Ease::easeInOutSine});
  run(0.2f);
  EXPECT_NEAR(pos().x, 0, 1e-5f);
  run(0.25f);
  EXPECT_NEAR(pos().x, 4 * ease(Ease::easeInOutSine, 0.25f), 1e-4f);
  run(0.75f);
  EXPECT_EQ(pos(), (Vec3{4, 2, 0}));  // y and z never moved
  EXPECT_FALSE(tween::isTweening(box));
}

// Starts from y = 2, so halfway to 12 is 2 + 10 * 0.5 = 7. Reaching 7 after half a second shows
// the length used when none is given.
TEST_F(Tweening, TimeDefaultsToOneSecond) {
  tween::moveTo(box, {.y = 12, .ease = Ease::linear});
  run(0.5f);
  EXPECT_NEAR(pos().y, 7, 1e-4f);
  run(0.5f);
  EXPECT_NEAR(pos().y, 12, 1e-5f);
}

TEST_F(Tweening, EasesShapeTheMotionOfARealTween) {
  // Each pass resets the position and runs its tween to the end, so nothing carries over to the
  // next curve. With a length of 2 s, the checks at 0.5 s and 1.5 s compare with the curve at 0.25
  // and 0.75. The expected values come from ease() itself, so this tests how tweens apply a curve,
  // while the table above tests the curves.
  for (Ease e : {Ease::linear, Ease::easeInExpo, Ease::easeInOutSine, Ease::spring, Ease::easeOutBack}) {
    SCOPED_TRACE(int(e));
    box->transform().setPosition({0, 0, 0});
    tween::moveTo(box, {.z = 10, .time = 2, .ease = e});
    run(0.5f);
    EXPECT_NEAR(pos().z, 10 * ease(e, 0.25f), 1e-3f);
    run(1.0f);
    EXPECT_NEAR(pos().z, 10 * ease(e, 0.75f), 1e-3f);
    run(0.5f);
    EXPECT_NEAR(pos().z, 10, 1e-5f);
  }
}

TEST_F(Tweening, NewerTweenOfTheSameKindTakesOver) {
  tween::moveTo(box, {.x = 10, .time = 1, .ease = Ease::linear});
  tween::scaleTo(box, {.x = 3, .time = 1, .ease = Ease::linear});
  run(0.5f);
  ASSERT_NEAR(pos().x, 5, 1e-4f);
  // Starts from where the box is now, x = 5, and not from the first tween's start, so half a
  // second later it is at 5 - 15 * 0.5 = -2.5. The scale tween keeps its own clock and finishes at
  // 3 in the same run.
  tween::moveTo(box, {.x = -10, .time = 1, .ease = Ease::linear});
  run(0.5f);
  EXPECT_NEAR(pos().x, -2.5f, 1e-3f);  // halfway from 5 to -10; the first no longer pulls
  EXPECT_NEAR(box->transform().localScale().x, 3, 1e-4f);  // another kind: untouched
  run(0.5f);
  EXPECT_NEAR(pos().x, -10, 1e-5f);
}

// From 350 to 10 is 20 degrees forward, so a quarter of the way is 355, read as -5. Going the long
// way would be at 265 by then. Wrapping to the range around 0 keeps 359.99 and 0.01 close together
// in the comparison.
TEST_F(Tweening, RotationTakesTheShortWayRound) {
  box->transform().setEulerAngles({0, 350, 0});
  tween::rotateTo(box, {.y = 10, .time = 1, .ease = Ease::linear});
  run(0.25f);
  EXPECT_NEAR(wrapAngle180(box->transform().eulerAngles().y), -5, 1e-2f);
  run(0.25f);
  EXPECT_NEAR(wrapAngle180(box->transform().eulerAngles().y), 0, 1e-2f);  // through 0, not back round
  run(0.5f);
  EXPECT_NEAR(box->transform().eulerAngles().y, 10, 1e-2f);
}

TEST_F(Tweening, FromTweensJumpAtOnceAndComeBack) {
  box->transform().setPosition({5, 0, 0});
  // The values given are the start, and the place where the box stood becomes the target. The jump
  // happens within the call, before a frame runs, so the box is not seen at its resting place
  // first.
  tween::moveFrom(box, {.y = 1500, .time = 0.5f, .delay = 0.5f});  // a UI panel dropping in
  EXPECT_EQ(pos(), (Vec3{5, 1500, 0}));
  run(0.5f);
  EXPECT_NEAR(pos().y, 1500, 1e-3f);  // waits out its delay up there
  run(0.5f);
  EXPECT_EQ(pos(), (Vec3{5, 0, 0}));

  // Zero here is a value that was given, and must not be taken for an axis left out.
  tween::scaleFrom(box, {.x = 0, .y = 0, .z = 0, .time = 0.5f});
  EXPECT_EQ(box->transform().localScale(), Vec3{});
  run(0.5f);
  EXPECT_EQ(box->transform().localScale(), Vec3::one());
}

// With the parent turned 90 degrees about y, the child's local z axis points along world x. Local
// z = 2 therefore shows as world x = 2, which a move in world space would not give.
TEST_F(Tweening, LocalMovesInTheParentsSpace) {
  GameObject* child = GameObject::create("Child", box);
  box->transform().setEulerAngles({0, 90, 0});
  tween::moveTo(child, {.z = 2, .time = 0.5f, .isLocal = true});
  run(0.5f);
  EXPECT_NEAR(child->transform().localPosition().z, 2, 1e-5f);
  EXPECT_NEAR(child->transform().position().x, 2, 1e-4f);  // the parent faces +x
}

// Two seconds at scale 0 add nothing, one second at 0.5 adds half a second and brings x to 2, and
// after another pause half a second at full speed completes the move to 4.
TEST_F(Tweening, RunsOnScaledTimeAndWaitsWhilePaused) {
  world.timeScale = 0;
  tween::moveTo(box, {.x = 4, .time = 1, .ease = Ease::linear});
  run(2);
  EXPECT_EQ(pos().x, 0);  // started while paused: it waits
  world.timeScale = 0.5f;
  run(1);
  EXPECT_NEAR(pos().x, 2, 1e-3f);
  world.timeScale = 0;
  run(1);
  EXPECT_NEAR(pos().x, 2, 1e-3f);
  world.timeScale = 1;
  run(0.5f);
  EXPECT_NEAR(pos().x, 4, 1e-5f);
}

// Counts its calls, so a test can tell a completion that comes once from one that repeats.
class Finisher : public Behaviour {
 public:
  Finisher() { method("Done", &Finisher::Done); }
  void Done() { ++done; }
  int done = 0;
};

TEST_F(Tweening, CompletionCallsTheNamedMethod) {
  auto* f = box->addComponent<Finisher>();
  // The 0.3 s length falls between the checks at 0.25 s and 0.35 s. The further second shows that
  // the call is not made again.
  tween::scaleTo(box, {.y = 2, .time = 0.3f, .onComplete = "Done"});
  run(0.25f);
  EXPECT_EQ(f->done, 0);
  run(0.1f);
  EXPECT_EQ(f->done, 1);
  run(1);
  EXPECT_EQ(f->done, 1);
}

TEST_F(Tweening, TweensEndWithTheirObject) {
  tween::moveTo(box, {.x = 4, .time = 1});
  run(0.1f);
  destroy(box);
  run(0.1f);  // destroyed at the end of this frame
  run(1);     // nothing left to move, nothing dangling
  // The new object may be given the memory of the destroyed one; a tween still tied to the old
  // address would then show up on it.
  GameObject* other = GameObject::create("Other");
  EXPECT_FALSE(tween::isTweening(other));
}

// Each leg takes one second, so 1.5 s is halfway back at 0.5 and 2 s is at the start again. The
// tween is still active there because the loop goes on.
TEST_F(Tweening, PingPongGoesThereAndBack) {
  tween::moveTo(box, {.x = 1, .time = 1, .ease = Ease::linear, .loopType = LoopType::pingPong});
  run(1.5f);
  EXPECT_NEAR(pos().x, 0.5f, 1e-3f);
  run(0.5f);
  EXPECT_NEAR(pos().x, 0, 1e-3f);
  EXPECT_TRUE(tween::isTweening(box));
  // Leaves the box where it is. Without this the next half second would carry it out to 0.5 again.
  tween::stop(box);
  run(0.5f);
  EXPECT_NEAR(pos().x, 0, 1e-3f);
}

}  // namespace
