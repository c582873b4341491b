// Time scale, timed calls by name, routines and run statics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run_static.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace eng;

namespace {

class Caller : public Behaviour {
 public:
  Caller() {
    method("Ping", &Caller::Ping);
    method("Stop", &Caller::Stop);
    method("Say", &Caller::Say);
  }
  // Stores the game time of each call, so tests can check both how many calls came and when.
  void Ping() { pings.push_back(Time::time()); }
  void Stop() { cancelInvoke("Ping"); }
  void Say(const std::string& text) { said.push_back(text); }
  Routine waitThenPing(float s) {
    co_await waitSeconds(s);
    Ping();
  }
  // Pings before the first wait, so starting this routine already gives one ping, before any frame
  // has run.
  Routine pingEachFrame() {
    for (;;) {
      Ping();
      co_await nextFrame();
    }
  }
  Routine nested() {
    co_await waitThenPing(0.1f);
    Ping();
  }
  Routine untilFlag() {
    co_await waitUntil([this] { return flag; });
    Ping();
  }
  struct Job {
    bool done() const { return finished; }
    bool finished = false;
  };
  // Covers both ways of waiting on a member function: through a shared handle, then through a
  // plain pointer. The use count is read between the two, when the first wait should have let go
  // of its copy.
  Routine untilDone(std::shared_ptr<const Job> job) {
    co_await waitUntil(job, &Job::done);
    usesAfterWait = job.use_count();
    co_await waitUntil(this, &Caller::hasFlag);
    Ping();
  }
  bool hasFlag() const { return flag; }
  std::vector<double> pings;
  long usesAfterWait = 0;
  std::vector<std::string> said;
  bool flag = false;
};

// Each test begins with the scene loaded and one frame run, so c has already started. Whenever
// scene "S" is loaded again, its builder points c at the new Caller.
struct Fixture : ::testing::Test {
  World world;
  Caller* c = nullptr;
  void SetUp() override {
    world.registerScene("S", [this] { c = GameObject::create("Caller")->addComponent<Caller>(); });
    world.registerScene("Other", [] {});
    world.loadSceneNow("S");
    world.frame(1.0f / 60);
  }
  void run(float seconds, float dt = 1.0f / 60) {
    // Rounds to the nearest whole frame, as plain truncation could lose one to float error. For
    // example, 0.49 s at 1/60 gives 29.4, hence 29 frames, or about 0.483 s.
    int frames = int(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) world.frame(dt);
  }
};

TEST_F(Fixture, DeltaTimeFollowsTheScaleAndIsCappedAtAThirdOfASecond) {
  world.timeScale = 0.5f;
  double t0 = Time::time(), u0 = Time::unscaledTime();
  world.frame(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_NEAR(Time::time() - t0, 0.05, 1e-6);
  EXPECT_NEAR(Time::unscaledTime() - u0, 0.1, 1e-6);
  // A very long frame is cut to a third of a second, so one stall cannot push the game forward by
  // five seconds.
  world.frame(5.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 3, 1e-6);
}

TEST_F(Fixture, AtTimeScaleZeroNothingOnGameTimeAdvances) {
  class Fixed : public Behaviour {
   public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
  };
  auto* f = c->gameObject().addComponent<Fixed>();
  c->invoke("Ping", 0.1f);
  c->startRoutine(c->waitThenPing(0.1f));
  world.timeScale = 0;
  double t0 = Time::time();
  // 300 frames of 0.1 s pass with the scale at 0. The timed call and the routine, each due after
  // 0.1 s of game time, must both still be waiting.
  run(30.0f, 0.1f);
  EXPECT_TRUE(c->pings.empty());
  EXPECT_EQ(f->steps, 0);
  EXPECT_EQ(Time::time(), t0);
  world.timeScale = 1;
  // Twelve frames of game time are enough for both waits to finish, one ping from each. They were
  // held, not dropped.
  run(0.2f);
  EXPECT_EQ(c->pings.size(), 2u);
}

TEST_F(Fixture, FixedStepsFollowAccumulatedScaledTime) {
  class Fixed : public Behaviour {
   public:
    void FixedUpdate() override {
      ++steps;
      // Inside a fixed step the delta is the step's own length, not the frame's, and it stays 0.02
      // when the time scale is 2.
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
    int steps = 0;
  };
  auto* f = c->gameObject().addComponent<Fixed>();
  run(1.0f);
  // One second holds 50 steps of 0.02 s. The margin of one covers time left over from earlier
  // frames; at double scale the same run gives about 100.
  EXPECT_NEAR(f->steps, 50, 1);
  world.timeScale = 2;
  f->steps = 0;
  run(1.0f);
  EXPECT_NEAR(f->steps, 100, 1);
}

TEST_F(Fixture, TimedCallsRunOncePerRequestAtTheirTimeAndCancel) {
  double t0 = Time::time();
  c->invoke("Ping", 0.5f);
  c->invoke("Ping", 0.5f);
  EXPECT_TRUE(c->isInvoking("Ping"));
  run(0.45f);
  EXPECT_TRUE(c->pings.empty());
  // 27 frames made 0.45 s, and six more reach 0.55 s, so both calls fall due in this stretch.
  run(0.1f);
  ASSERT_EQ(c->pings.size(), 2u) << "every request adds one pending call";
  // A call can only run on a frame, so it may come up to one frame length after its due time.
  EXPECT_NEAR(c->pings[0] - t0, 0.5, 1.0 / 60 + 1e-6);
  EXPECT_FALSE(c->isInvoking("Ping"));

  c->pings.clear();
  c->invoke("Ping", 0.2f);
  // Stop falls due at 0.1 s and cancels the Ping waiting for 0.2 s, so a timed call may remove
  // another that is still pending.
  c->invoke("Stop", 0.1f);
  run(0.5f);
  EXPECT_TRUE(c->pings.empty()) << "cancelled by the earlier call";
}

TEST_F(Fixture, TimedCallsRunOnADisabledBehaviourButEndWithItsObjectAndScene) {
  c->invoke("Ping", 0.1f);
  c->setEnabled(false);
  run(0.2f);
  EXPECT_EQ(c->pings.size(), 1u);

  c->invoke("Ping", 0.1f);
  destroy(&c->gameObject());
  run(0.5f);  // would crash or ping if the call outlived its behaviour

  // The old Caller went with its object, so c must not be used until the builder has set it again
  // here.
  world.loadSceneNow("S");
  c->invoke("Ping", 0.1f);
  world.loadScene("Other");
  run(0.5f);
  EXPECT_EQ(world.activeScene()->name(), "Other");
}

TEST_F(Fixture, KeptAliveObjectsKeepTheirTimedCallsAcrossLoads) {
  dontDestroyOnLoad(&c->gameObject());
  c->invoke("Ping", 0.3f);
  // The call was asked for in scene "S" but belongs to the kept object, so it still comes due at
  // 0.3 s, in "Other".
  world.loadSceneNow("Other");
  run(0.5f);
  EXPECT_EQ(c->pings.size(), 1u);
}

TEST_F(Fixture, UnknownMethodNamesAreLoggedNotCalled) {
  LogCapture log;
  c->invoke("NoSuchMethod", 0.1f);
  // An unknown name gives false at once, while a known one gives true and passes its text argument
  // on, as the "Say" call below shows.
  EXPECT_FALSE(c->callMethod("AlsoMissing"));
  run(0.2f);
  EXPECT_TRUE(log.hasPart("NoSuchMethod"));
  EXPECT_TRUE(log.hasPart("AlsoMissing"));
  EXPECT_TRUE(c->callMethod("Say", "Pause"));
  EXPECT_EQ(c->said, std::vector<std::string>{"Pause"});
}

TEST_F(Fixture, RoutinesWaitOnSecondsFramesConditionsAndNestedRoutines) {
  double t0 = Time::time();
  c->startRoutine(c->waitThenPing(0.5f));
  run(0.49f);
  EXPECT_TRUE(c->pings.empty());
  run(0.05f);
  ASSERT_EQ(c->pings.size(), 1u);
  EXPECT_NEAR(c->pings[0] - t0, 0.5, 1.0 / 60 + 1e-6);

  c->pings.clear();
  uint64_t id = c->startRoutine(c->pingEachFrame());
  EXPECT_EQ(c->pings.size(), 1u) << "runs at once up to its first wait";
  run(3.0f / 60);
  // One ping from starting the routine plus one for each of three frames.
  EXPECT_EQ(c->pings.size(), 4u);
  c->stopRoutine(id);
  run(0.1f);
  EXPECT_EQ(c->pings.size(), 4u);

  c->pings.clear();
  // The inner routine pings after 0.1 s, then the outer one resumes and pings as well, which makes
  // two.
  c->startRoutine(c->nested());
  run(0.2f);
  EXPECT_EQ(c->pings.size(), 2u) << "the outer routine goes on once the nested one ends";

  c->pings.clear();
  c->startRoutine(c->untilFlag());
  run(0.2f);
  EXPECT_TRUE(c->pings.empty()) << c->pings.size();
  c->flag = true;
  // The condition is tested again as frames run, so a single frame after the flag changes is
  // enough.
  world.frame(1.0f / 60);
  EXPECT_EQ(c->pings.size(), 1u);
}

// The handle a routine waits on stays whole: the wait holds a copy while it lasts and lets go of
// it after, and the routine's own copy lives on.
TEST_F(Fixture, ARoutineWaitsOnAHandleItStillHoldsAfterwards) {
  auto job = std::make_shared<Caller::Job>();
  c->startRoutine(c->untilDone(job));
  run(0.1f);
  // At least three holders while the wait lasts; a wait that had moved the handle out of the
  // routine would leave only two.
  EXPECT_GT(job.use_count(), 2) << "ours, the routine's and the wait's";
  job->finished = true;
  world.frame(1.0f / 60);
  // Read by the routine just after its first wait: the test's copy and the routine's own parameter
  // remain.
  EXPECT_EQ(c->usesAfterWait, 2);
  EXPECT_EQ(job.use_count(), 2);
  EXPECT_TRUE(c->pings.empty()) << "now waiting on the flag";
  c->flag = true;
  world.frame(1.0f / 60);
  EXPECT_EQ(c->pings.size(), 1u);
  EXPECT_EQ(job.use_count(), 1) << "the finished routine let go of its copy";
}

TEST_F(Fixture, RoutinesEndWhenTheirObjectGoesInactiveOrTheSceneChanges) {
  c->startRoutine(c->pingEachFrame());
  c->gameObject().setActive(false);
  // Waking the object again does not bring back the routines that ended when it went inactive.
  // Clearing the pings afterwards drops the one logged at the start.
  c->gameObject().setActive(true);
  c->pings.clear();
  run(0.1f);
  EXPECT_TRUE(c->pings.empty());

  c->startRoutine(c->pingEachFrame());
  c->setEnabled(false);
  c->pings.clear();
  run(0.05f);
  EXPECT_FALSE(c->pings.empty()) << "disabling a behaviour leaves its routines running";

  world.loadScene("Other");
  run(0.1f);  // the routine's frame is gone with its behaviour; nothing must touch it
  EXPECT_EQ(world.activeScene()->name(), "Other");
}

TEST_F(Fixture, ARoutineMayDeactivateItsOwnObject) {
  class SelfStopper : public Behaviour {
   public:
    Routine run() {
      co_await nextFrame();
      // The routine is running when its own object goes inactive, so it must not be torn down
      // under itself. It carries on to the next wait and is never resumed from there. The object
      // still exists, so s can be read afterwards.
      gameObject().setActive(false);
      co_await nextFrame();
      reachedAfter = true;
    }
    bool reachedAfter = false;
  };
  auto* s = c->gameObject().addComponent<SelfStopper>();
  s->startRoutine(s->run());
  run(0.1f);
  EXPECT_FALSE(s->reachedAfter);
  EXPECT_FALSE(c->gameObject().activeSelf());
}

// The value in braces is what the static goes back to for a new run, not just its first value.
RunStatic<int> g_counter{7};
RunStatic<std::string> g_name{"Loading"};

// Uses no fixture, because it needs two worlds in turn: the first leaves changed values behind,
// and the check comes once the second exists.
TEST(RunStatics, ANewRunPutsEveryOneBack) {
  {
    World w;
    g_counter = 3;
    g_name = "MainLevel";
  }
  World w2;
  EXPECT_EQ(g_counter.get(), 7);
  EXPECT_EQ(g_name.get(), "Loading");
}

}  // namespace
