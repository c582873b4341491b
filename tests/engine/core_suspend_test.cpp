// A suspended world: the game stands still under whatever covers it, the screen stays live.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace eng;

namespace {

// Counts how often each entry point, timed call and routine runs, so that a test can compare the
// counts before and after a stretch of frames.
class Probe : public Behaviour {
 public:
  Probe() {
    method("Tick", [this] { ++timed; });
    method("LoadOther", [] { loadScene("Other"); });
  }
  void Start() override { ++starts; }
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
  void OnDestroy() override { ++destroyed; }
  void OnGUI() override {
    switch (World::current().currentGuiPass()) {
      case GuiPass::Layout: ++layouts; break;
      case GuiPass::Repaint: ++repaints; break;
      case GuiPass::Event:
        ++events;
        // Calling an empty std::function throws, and most probes have no handler set.
        if (onEvent) onEvent();
        break;
    }
  }
  // Ticks before its first wait, so the count goes up as soon as the routine is started, then once
  // for each frame that resumes it.
  Routine everyFrame() {
    for (;;) {
      ++routineTicks;
      co_await nextFrame();
    }
  }
  // Waits before it ticks, unlike everyFrame, so the count only rises when a frame really reaches
  // its end-of-frame routines.
  Routine everyEndOfFrame() {
    for (;;) {
      co_await endOfFrame();
      ++endOfFrameTicks;
    }
  }
  Routine afterGameTime(float seconds) {
    co_await waitSeconds(seconds);
    gameWaitDone = Time::time();
  }
  Routine afterRealTime(float seconds) {
    co_await waitSecondsRealtime(seconds);
    realWaitDone = Time::unscaledTime();
  }

  int starts = 0, fixed = 0, updates = 0, lates = 0, layouts = 0, repaints = 0, events = 0, timed = 0,
      routineTicks = 0, endOfFrameTicks = 0, destroyed = 0;
  // -1 marks a wait that has not finished. Clock readings are not negative, so tests check for
  // completion with >= 0.
  double gameWaitDone = -1, realWaitDone = -1;
  std::function<void()> onEvent;
};

// A module of the game (tweens, physics) or, with `Keeps`, of the platform.
template <bool Keeps>
class CountingModule : public Module {
 public:
  void fixedStep(float) override { ++fixedSteps; }
  void update() override { ++updates; }
  void lateUpdate() override { ++lateUpdates; }
  void render() override { ++renders; }
  void endOfFrame() override { ++endsOfFrame; }
  // The one difference between the two module types: true keeps update and lateUpdate going under
  // suspension. Fixed steps stop either way, and rendering goes on either way.
  bool runsWhileSuspended() const override { return Keeps; }
  int fixedSteps = 0, updates = 0, lateUpdates = 0, renders = 0, endsOfFrame = 0;
};
using GameModule = CountingModule<false>;
using PlatformModule = CountingModule<true>;

constexpr float kFrame = 1.0f / 60;

struct Suspend : ::testing::Test {
  World world;
  Probe* probe = nullptr;
  GameModule* game = nullptr;
  PlatformModule* platform = nullptr;

  // Leaves a running world with Start already done by the first frame. The timed call and routines
  // are set up after that frame, so the tests begin with all of them active.
  void SetUp() override {
    game = &world.module<GameModule>();
    platform = &world.module<PlatformModule>();
    world.registerScene("S", [this] { probe = GameObject::create("Probe")->addComponent<Probe>(); });
    world.registerScene("Other", [] {});
    world.loadSceneNow("S");
    world.frame(kFrame);
    probe->invokeRepeating("Tick", kFrame, kFrame);
    probe->startRoutine(probe->everyFrame());
    probe->startRoutine(probe->everyEndOfFrame());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
};

// One row of the table: a label for failures, a way to read the count from the fixture, and
// whether it should keep rising under suspension.
struct Counter {
  const char* what;
  std::function<int(const Suspend&)> count;
  bool runsWhileSuspended;
};

// Takes four snapshots around three stretches of five frames: running, suspended and running
// again. A count that fails to move in the first stretch would make "did not move" worthless in
// the second.
TEST_F(Suspend, ASuspendedFrameOnlyListensAndDraws) {
  const std::vector<Counter> counters = {
      {"FixedUpdate", [](const Suspend& s) { return s.probe->fixed; }, false},
      {"Update", [](const Suspend& s) { return s.probe->updates; }, false},
      {"LateUpdate", [](const Suspend& s) { return s.probe->lates; }, false},
      {"timed calls", [](const Suspend& s) { return s.probe->timed; }, false},
      {"routines", [](const Suspend& s) { return s.probe->routineTicks; }, false},
      {"end-of-frame routines", [](const Suspend& s) { return s.probe->endOfFrameTicks; }, false},
      {"OnGUI layout", [](const Suspend& s) { return s.probe->layouts; }, true},
      {"OnGUI repaint", [](const Suspend& s) { return s.probe->repaints; }, true},
      {"game module fixed step", [](const Suspend& s) { return s.game->fixedSteps; }, false},
      {"game module update", [](const Suspend& s) { return s.game->updates; }, false},
      {"game module late update", [](const Suspend& s) { return s.game->lateUpdates; }, false},
      {"game module render", [](const Suspend& s) { return s.game->renders; }, true},
      {"game module end of frame", [](const Suspend& s) { return s.game->endsOfFrame; }, true},
      {"platform module fixed step", [](const Suspend& s) { return s.platform->fixedSteps; }, false},
      {"platform module update", [](const Suspend& s) { return s.platform->updates; }, true},
      {"platform module late update", [](const Suspend& s) { return s.platform->lateUpdates; }, true},
      {"platform module render", [](const Suspend& s) { return s.platform->renders; }, true},
  };
  auto snapshot = [&] {
    std::vector<int> v;
    for (const Counter& c : counters) v.push_back(c.count(*this));
    return v;
  };

  // Running, every one of them moves: the table below means something.
  std::vector<int> before = snapshot();
  frames(5);
  std::vector<int> running = snapshot();
  // Only a rise is asked for, because fixed steps do not match frames one to one: five frames of
  // 1/60 s hold about 0.083 s, which is four steps of 0.02 s.
  for (size_t i = 0; i < counters.size(); ++i) EXPECT_GT(running[i], before[i]) << counters[i].what;

  world.setSuspended(true);
  frames(5);
  std::vector<int> suspended = snapshot();
  for (size_t i = 0; i < counters.size(); ++i) {
    // Here the numbers are exact. What stays live runs once per frame, so five times, and the rest
    // must not move at all.
    if (counters[i].runsWhileSuspended)
      EXPECT_EQ(suspended[i] - running[i], 5) << counters[i].what;
    else
      EXPECT_EQ(suspended[i], running[i]) << counters[i].what;
  }

  world.setSuspended(false);
  frames(5);
  std::vector<int> resumed = snapshot();
  for (size_t i = 0; i < counters.size(); ++i) EXPECT_GT(resumed[i], suspended[i]) << counters[i].what;
}

TEST_F(Suspend, GameTimeStandsStillWhileRealTimeGoesOn) {
  frames(3);
  double time = Time::time(), real = Time::unscaledTime();
  uint64_t frame = Time::frameCount();

  world.setSuspended(true);
  // Thirty frames make half a second of real time, none of which may reach the game clock or the
  // frame count.
  frames(30);
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(Time::frameCount(), frame);
  // Game code reading the frame's length sees zero, while the unscaled length keeps its true value
  // for whatever still runs.
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kFrame);
  EXPECT_NEAR(Time::unscaledTime() - real, 30 * kFrame, 1e-6);

  // No catching up on the half second spent covered: one frame's worth of game, one fixed step.
  world.setSuspended(false);
  // If the covered half second were caught up, about 25 fixed steps would follow at once. A single
  // frame plus the remainder from before suspension allows one at most.
  int fixedBefore = probe->fixed;
  world.frame(kFrame);
  EXPECT_NEAR(Time::time() - time, kFrame, 1e-6);
  EXPECT_EQ(Time::frameCount(), frame + 1);
  EXPECT_LE(probe->fixed - fixedBefore, 1);
}

TEST_F(Suspend, GameTimeWaitsResumeWhereTheyStoppedAndRealTimeWaitsComeDue) {
  double start = Time::time();
  probe->startRoutine(probe->afterGameTime(0.25f));
  probe->startRoutine(probe->afterRealTime(0.5f));
  frames(6);  // 0.1 s of both
  world.setSuspended(true);
  frames(120);  // two seconds covered
  // Both waits are unfinished, though for different reasons: the game clock stood still at 0.1 s,
  // while the real half second has run out but its routine is not resumed under suspension.
  EXPECT_LT(probe->gameWaitDone, 0);
  EXPECT_LT(probe->realWaitDone, 0) << "nothing of the game runs while covered";

  world.setSuspended(false);
  frames(1);
  EXPECT_GE(probe->realWaitDone, 0) << "the real half second has long passed";
  // Counting only unsuspended frames, this makes 6 + 1 + 5 = 12, or 0.2 s. The wait still lacks
  // 0.05 s, which shows it went on from where it stopped.
  frames(5);
  EXPECT_LT(probe->gameWaitDone, 0) << "0.2 s of game time so far";
  // Sixteen running frames make about 0.267 s, just past the quarter second.
  frames(4);
  ASSERT_GE(probe->gameWaitDone, 0);
  EXPECT_NEAR(probe->gameWaitDone - start, 0.25, 2 * kFrame);
}

TEST_F(Suspend, InputEventsStillReachTheGuiButWhatTheyAskForWaits) {
  world.setSuspended(true);
  // Made while the world is already suspended, so its Start is still owed when the event handler
  // asks for its destruction.
  GameObject* doomed = GameObject::create("Doomed");
  auto* doomedProbe = doomed->addComponent<Probe>();
  // Runs inside the GUI's event pass, which suspension leaves on. Both requests are only noted
  // there, since loading and destroying belong to the part of the frame that waits.
  probe->onEvent = [&] {
    probe->callMethod("LoadOther");
    destroy(doomed);
  };
  InputEvent tap;
  tap.type = InputEvent::Type::PointerDown;
  world.pushInputEvent(tap);
  frames(1);
  EXPECT_EQ(probe->events, 1);
  EXPECT_TRUE(world.sceneLoadPending());
  frames(10);
  EXPECT_EQ(world.activeScene()->name(), "S") << "no scene loads while suspended";
  EXPECT_EQ(doomedProbe->starts, 0) << "a behaviour made while suspended starts once the game runs";
  EXPECT_EQ(doomedProbe->destroyed, 0) << "nor is anything destroyed";

  world.setSuspended(false);
  // One running frame is enough to carry out the waiting load. The probes belong to the old scene,
  // so only the scene's name is checked after it.
  frames(1);
  EXPECT_EQ(world.activeScene()->name(), "Other");
}

}  // namespace
