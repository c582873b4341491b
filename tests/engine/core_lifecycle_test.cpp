// The lifecycle and frame order that every game component relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace eng;

namespace {

// These tests drive a World by hand: a lambda builds each scene, loadSceneNow or a frame brings it
// in, and frame() steps time by a chosen amount. Recorder components write "Name.Call" strings
// into this shared log, which the tests compare with exact lists, so a missing, extra or misplaced
// call fails. The Lifecycle fixture gives each of its tests a new World and an empty log. Many
// tests run one frame first and clear the log again, which keeps Awake and Start out of the list
// they check.
std::vector<std::string> g_events;

// Records every entry point it gets, prefixed with its object's name.
class Recorder : public Behaviour {
 public:
  // Ties the name "Timed" to the method, so that invoke("Timed", ...) in the frame-order test can
  // find it by its string.
  Recorder() {
    method("Timed", &Recorder::Timed);
  }
  void Awake() override { add("Awake"); }
  void OnEnable() override { add("OnEnable"); }
  void Start() override { add("Start"); }
  void FixedUpdate() override { if (recordFrames) add("FixedUpdate"); }
  void Update() override { if (recordFrames) add("Update"); }
  void LateUpdate() override { if (recordFrames) add("LateUpdate"); }
  // OnGUI runs several times a frame, so the entry carries the pass it ran in; whatever is neither
  // Layout nor Repaint counts as an input event.
  void OnGUI() override {
    if (recordFrames) add(World::current().currentGuiPass() == GuiPass::Layout ? "OnGUI.Layout"
                          : World::current().currentGuiPass() == GuiPass::Repaint ? "OnGUI.Repaint"
                                                                                   : "OnGUI.Event");
  }
  void OnDisable() override { add("OnDisable"); }
  void OnDestroy() override { add("OnDestroy"); }
  void Timed() { add("Timed"); }
  void add(const std::string& what) { g_events.push_back(gameObject().name() + "." + what); }
  // Off by default, so that lists about waking, starting and destroying stay free of the per-frame
  // calls.
  bool recordFrames = false;
};

// The flags are set after the component is added. That works inside a scene's builder, where
// waking waits until the scene is built; at run time addComponent wakes the component at once, and
// a false flag would come after its OnEnable.
Recorder* addRecorder(const char* name, bool enabled = true, bool active = true, GameObject* parent = nullptr) {
  GameObject* o = GameObject::create(name, parent);
  auto* r = o->addComponent<Recorder>();
  r->setEnabled(enabled);
  o->setActive(active);
  return r;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  World world;
};

TEST_F(Lifecycle, SceneLoadWakesActiveObjectsInHierarchyOrderThenStartsBeforeUpdate) {
  world.registerScene("S", [] {
    addRecorder("A");
    addRecorder("B", /*enabled=*/false);
    addRecorder("C", true, /*active=*/false);
    GameObject* parent = GameObject::create("P");
    addRecorder("P1", true, true, parent);
  });
  world.loadSceneNow("S");
  // B is disabled, so it wakes but is not enabled; C is inactive, so it gets nothing at all.
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "P1.Awake", "P1.OnEnable"}));
  g_events.clear();
  world.frame(1.0f / 60);
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.Start", "P1.Start"}));
}

TEST_F(Lifecycle, ActivatingLaterWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  Recorder* c = nullptr;
  world.registerScene("S", [&] { c = addRecorder("C", true, false); });
  world.loadSceneNow("S");
  world.frame(1.0f / 60);
  EXPECT_TRUE(g_events.empty());
  c->gameObject().setActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  c->recordFrames = true;
  g_events.clear();
  // 0.02 s is long enough for a fixed step, so Start has to come before FixedUpdate and not just
  // before Update.
  world.frame(0.02f);
  ASSERT_GE(g_events.size(), 2u);
  EXPECT_EQ(g_events[0], "C.Start");
  EXPECT_EQ(g_events[1], "C.FixedUpdate");
}

TEST_F(Lifecycle, EnablingForTheFirstTimeStartsOnceOnly) {
  Recorder* b = nullptr;
  world.registerScene("S", [&] { b = addRecorder("B", false); });
  world.loadSceneNow("S");
  world.frame(1.0f / 60);
  b->setEnabled(true);
  world.frame(1.0f / 60);
  b->setEnabled(false);
  b->setEnabled(true);
  world.frame(1.0f / 60);
  // The log is not cleared along the way, so this is B's whole life: Start waits for the first
  // enabling, and the later off and on adds its pair of calls but no second Start.
  EXPECT_EQ(g_events, (std::vector<std::string>{"B.Awake", "B.OnEnable", "B.Start", "B.OnDisable", "B.OnEnable"}));
}

TEST_F(Lifecycle, DisabledOrInactiveBehavioursGetNoFrameCalls) {
  Recorder *a = nullptr, *b = nullptr;
  world.registerScene("S", [&] {
    a = addRecorder("A");
    b = addRecorder("B");
  });
  world.loadSceneNow("S");
  // Gets both Starts out of the way, so that the frame under test has nothing left to report.
  world.frame(1.0f / 60);
  a->recordFrames = b->recordFrames = true;
  a->setEnabled(false);
  b->gameObject().setActive(false);
  g_events.clear();
  world.frame(0.02f);
  // The message is evaluated only if the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(g_events.empty()) << g_events.front();
}

TEST_F(Lifecycle, OneFrameRunsInTheWrittenOrder) {
  // Its Start replaces the recorder's and logs nothing; it sets up a timer and two routines that
  // all come due in the next frame.
  class Ordered : public Recorder {
   public:
    void Start() override {
      // Due after 0.01 s: the 0.001 s frame that runs Start is too short for it, and the 0.02 s
      // frame after it is long enough.
      invoke("Timed", 0.01f);
      startRoutine(routine());
      startRoutine(atEnd());
    }
    Routine routine() {
      co_await nextFrame();
      add("Routine");
    }
    Routine atEnd() {
      // Waits out the starting frame first, so that the end of frame it then waits for is that of
      // the recorded one.
      co_await nextFrame();
      co_await endOfFrame();
      add("EndOfFrame");
    }
  };
  Ordered* o = nullptr;
  world.registerScene("S", [&] {
    o = GameObject::create("O")->addComponent<Ordered>();
  });
  world.loadSceneNow("S");
  world.frame(0.001f);  // Start: too short for a fixed step
  o->recordFrames = true;
  // Asked for before the frame, yet the object still gets every call of it; OnDisable and
  // OnDestroy close the list.
  destroy(&o->gameObject());
  g_events.clear();
  world.pushInputEvent({});
  world.frame(0.02f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"O.OnGUI.Event", "O.FixedUpdate", "O.Update", "O.Timed", "O.Routine",
                                                "O.LateUpdate", "O.OnGUI.Layout", "O.OnGUI.Repaint", "O.EndOfFrame",
                                                "O.OnDisable", "O.OnDestroy"}));
}

TEST_F(Lifecycle, GuiPassesAreTwoAFramePlusOnePerEvent) {
  class Counter : public Behaviour {
   public:
    void OnGUI() override { ++passes; }
    int passes = 0;
  };
  Counter* c = nullptr;
  world.registerScene("S", [&] { c = GameObject::create("C")->addComponent<Counter>(); });
  world.loadSceneNow("S");
  world.frame(1.0f / 60);
  // The counts rise so that a leftover would show: an event kept from the round of 1 would make 6
  // passes, not 5, in the round of 3.
  for (int events : {0, 1, 3}) {
    c->passes = 0;
    for (int i = 0; i < events; ++i) world.pushInputEvent({});
    world.frame(1.0f / 60);
    EXPECT_EQ(c->passes, 2 + events) << events << " events";
  }
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  Recorder *p = nullptr, *child = nullptr;
  world.registerScene("S", [&] {
    p = addRecorder("P");
    child = addRecorder("Child", true, true, &p->gameObject());
  });
  world.loadSceneNow("S");
  world.frame(1.0f / 60);
  // A Ref turns false once its component is destroyed, while the raw pointer `child` would dangle
  // and must not be read after the frame.
  Ref<Recorder> childRef = child;
  destroy(&p->gameObject());
  EXPECT_NE(GameObject::find("Child"), nullptr) << "still there until the frame ends";
  g_events.clear();
  world.frame(1.0f / 60);
  EXPECT_EQ(GameObject::find("P"), nullptr);
  EXPECT_EQ(GameObject::find("Child"), nullptr);
  EXPECT_FALSE(childRef);
  // The whole subtree is disabled before any of it is destroyed, parent first both times.
  EXPECT_EQ(g_events, (std::vector<std::string>{"P.OnDisable", "Child.OnDisable", "P.OnDestroy", "Child.OnDestroy"}));
}

// Destroying in turns, with the frame's clean-up between them, leaves every survivor updating
// and none of the destroyed (each component knows where it stands among the live ones).
TEST_F(Lifecycle, DestroysInTurnsAcrossFramesStopOnlyTheDestroyed) {
  std::vector<Recorder*> r;
  world.registerScene("S", [&] {
    for (const char* name : {"A", "B", "C", "D", "E"}) r.push_back(addRecorder(name));
  });
  world.loadSceneNow("S");
  world.frame(1.0f / 60);
  for (Recorder* each : r) each->recordFrames = true;
  // The numbers index r, which keeps its first order and its stale pointers, so no entry may be
  // used again once destroyed. A goes first, then D and E, which leaves B and C.
  for (int gone : {0, 3, 4}) {  // the first, then ones whose place the clean-up has moved
    destroy(&r[size_t(gone)]->gameObject());
    world.frame(1.0f / 60);
  }
  g_events.clear();
  world.frame(1.0f / 60);
  std::vector<std::string> updated;
  for (const std::string& e : g_events)
    if (e.ends_with(".Update")) updated.push_back(e);
  EXPECT_EQ(updated, (std::vector<std::string>{"B.Update", "C.Update"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsOnGameTime) {
  world.registerScene("S", [] { addRecorder("A"); });
  world.loadSceneNow("S");
  destroy(GameObject::find("A"), 0.5f);
  // 25 frames of 0.01 s make 0.25 s, half the delay. The 10 s at time scale 0 add nothing, and 30
  // more frames bring game time to 0.55 s, past the 0.5 s.
  for (int i = 0; i < 25; ++i) world.frame(0.01f);
  EXPECT_NE(GameObject::find("A"), nullptr);
  world.timeScale = 0;
  for (int i = 0; i < 100; ++i) world.frame(0.1f);
  EXPECT_NE(GameObject::find("A"), nullptr) << "time scale 0 holds the destroy";
  world.timeScale = 1;
  for (int i = 0; i < 30; ++i) world.frame(0.01f);
  EXPECT_EQ(GameObject::find("A"), nullptr);
}

TEST_F(Lifecycle, FindSeesActiveObjectsOnlyInHierarchyOrderKeptAliveIncluded) {
  world.registerScene("S", [] {
    // The inactive twin is made first, so a search that ignored activity would return it instead
    // of the shown one.
    GameObject* hidden = GameObject::create("Twin");
    hidden->setTag("Player");
    hidden->setActive(false);
    GameObject* shown = GameObject::create("Twin");
    shown->setTag("Player");
    GameObject::create("Keeper")->setTag("Keep");
  });
  world.registerScene("T", [] {});
  world.loadSceneNow("S");
  GameObject* twin = GameObject::find("Twin");
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(twin->activeSelf());
  EXPECT_EQ(GameObject::findWithTag("Player"), twin);
  EXPECT_EQ(GameObject::findGameObjectsWithTag("Player").size(), 1u);
  dontDestroyOnLoad(GameObject::find("Keeper"));
  world.loadSceneNow("T");
  EXPECT_EQ(GameObject::find("Twin"), nullptr);
  EXPECT_NE(GameObject::findWithTag("Keep"), nullptr);
}

TEST_F(Lifecycle, SceneLoadsAreDeferredTheLastRequestWinsAndUnknownNamesAreLogged) {
  world.registerScene("A", [] { GameObject::create("InA"); });
  world.registerScene("B", [] { GameObject::create("InB"); });
  world.registerScene("C", [] { GameObject::create("InC"); });
  // Scenes are numbered in the order they were registered: A is 0, B is 1 and C is 2.
  world.loadSceneNow(0);
  LogCapture log;
  world.loadScene("B");
  world.loadScene("C");
  // An unknown name is logged and does not displace the pending request, so C still opens.
  world.loadScene("Nowhere");
  EXPECT_EQ(world.activeScene()->name(), "A") << "deferred to the end of the frame";
  world.frame(1.0f / 60);
  EXPECT_EQ(world.activeScene()->name(), "C");
  EXPECT_EQ(world.activeScene()->buildIndex(), 2);
  EXPECT_TRUE(log.hasPart("Nowhere"));
  world.loadScene("Nowhere");
  world.frame(1.0f / 60);
  EXPECT_EQ(world.activeScene()->name(), "C") << "an unknown scene leaves the open one";
  world.loadScene(1);
  world.loadScene(1);
  world.frame(1.0f / 60);
  EXPECT_EQ(world.activeScene()->name(), "B");
  EXPECT_NE(GameObject::find("InB"), nullptr);
}

TEST_F(Lifecycle, SceneChangeDestroysTheOldSceneButNotKeptAliveObjects) {
  world.registerScene("A", [] {
    addRecorder("Gone");
    GameObject* keep = GameObject::create("Keep");
    keep->addComponent<Recorder>();
  });
  world.registerScene("B", [] {});
  world.loadSceneNow("A");
  dontDestroyOnLoad(GameObject::find("Keep"));
  g_events.clear();
  world.loadSceneNow("B");
  // Keep has a recorder too, so its absence here shows that the change neither disabled nor woke
  // it again.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Gone.OnDisable", "Gone.OnDestroy"}));
  EXPECT_NE(GameObject::find("Keep"), nullptr);
}

TEST_F(Lifecycle, AddingAComponentAtRunTimeWakesIt) {
  world.registerScene("S", [] { GameObject::create("Host"); });
  world.loadSceneNow("S");
  world.frame(1.0f / 60);
  GameObject::find("Host")->addComponent<Recorder>();
  // Both calls come from within addComponent, before any frame; only Start waits for the next one.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Host.Awake", "Host.OnEnable"}));
  world.frame(1.0f / 60);
  EXPECT_EQ(g_events.back(), "Host.Start");
}

}  // namespace

namespace {

TEST_F(Lifecycle, ARootThatKeepsItselfAliveWhileWakingDoesNotSkipTheNextRoot) {
  class KeepMe : public Behaviour {
   public:
    // Changes where the root belongs while the load is still waking the roots; a walk by position
    // could then step over the one after it.
    void Awake() override { dontDestroyOnLoad(&gameObject()); }
  };
  world.registerScene("S", [] {
    GameObject::create("Keeper")->addComponent<KeepMe>();
    addRecorder("Next");
  });
  world.loadSceneNow("S");
  EXPECT_EQ(g_events, (std::vector<std::string>{"Next.Awake", "Next.OnEnable"}));
}

// The test builds keep the asserts on misuse alive: asking for the world before one exists stops
// the program there, instead of reading through a null pointer later.
TEST(LifecycleDeathTest, MisuseStopsAtItsAssert) {
  // This test does without the Lifecycle fixture, whose own World would make the assert pass. It
  // also needs every earlier test to have let go of its world.
  ASSERT_FALSE(World::exists());
  // This style runs the test binary afresh for the child process instead of only forking, which is
  // sounder if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(World::current(), "no world");
}

}  // namespace
