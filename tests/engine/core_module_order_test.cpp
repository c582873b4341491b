// The modules run in their own order in every phase, whichever was made first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

using namespace eng;

namespace {

std::vector<std::string> g_calls;

template <int Order, char Name>
class Probe : public Module {
 public:
  ~Probe() override { g_calls.push_back(std::string(1, Name) + ".gone"); }
  int order() const override { return Order; }
  void fixedStep(float) override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void render() override { note("render"); }
  void endOfFrame() override { note("end"); }
  void sceneUnloading() override { note("unload"); }

 private:
  void note(const char* phase) { g_calls.push_back(std::string(1, Name) + "." + phase); }
};

using Late = Probe<50, 'L'>;
using Early = Probe<-50, 'E'>;
using PlainA = Probe<0, 'A'>;
using PlainB = Probe<0, 'B'>;

// A module that makes another in its constructor, as a module leaning on a lower one would.
class Leaning : public Module {
 public:
  Leaning() { World::current().module<PlainA>(); }
  ~Leaning() override { aWasThere = World::current().findModule<PlainA>() != nullptr; }
  int order() const override { return -100; }
  static inline bool aWasThere = false;
};

// The calls of one phase, in the order they came.
std::vector<std::string> phase(const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& c : g_calls)
    if (c.size() > 2 && c.substr(2) == name) out.push_back(c.substr(0, 1));
  return out;
}

TEST(ModuleOrder, EveryPhaseRunsLowestFirstAndEqualOnesAsTheyWereMade) {
  g_calls.clear();
  {
    World world;
    world.registerScene("S", [] {});
    world.loadSceneNow("S");
    world.module<Late>();
    world.module<PlainB>();
    world.module<Early>();
    world.module<PlainA>();
    g_calls.clear();
    world.frame(0.02f);
    const std::vector<std::string> order{"E", "B", "A", "L"};
    for (const char* p : {"fixed", "update", "late", "render", "end"}) {
      SCOPED_TRACE(p);
      EXPECT_EQ(phase(p), order);
    }
    g_calls.clear();
    world.loadSceneNow("S");
    EXPECT_EQ(phase("unload"), order);
    g_calls.clear();
  }
  // Gone the last made first.
  EXPECT_EQ(phase("gone"), (std::vector<std::string>{"A", "E", "B", "L"}));
}

TEST(ModuleOrder, AModuleMadeByAnotherOutlivesIt) {
  Leaning::aWasThere = false;
  {
    World world;
    world.module<Leaning>();
    ASSERT_EQ(world.modules().size(), 2u);
    EXPECT_EQ(world.modules()[0], world.findModule<Leaning>()) << "runs by its order, before A";
  }
  EXPECT_TRUE(Leaning::aWasThere);
}

// A module made in the middle of a phase (a tween started from a physics report makes the tween
// module) leaves the phase's walk intact: each module runs once, the new one from its order on.
template <class Made>
class Maker : public Probe<0, 'M'> {
 public:
  void fixedStep(float dt) override {
    Probe<0, 'M'>::fixedStep(dt);
    World::current().module<Made>();
  }
};

TEST(ModuleOrder, AModuleMadeDuringAPhaseRunsEachModuleOnce) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "made before the maker" : "made after it");
    g_calls.clear();
    World world;
    world.module<Late>();
    if (before)
      world.module<Maker<Early>>();
    else
      world.module<Maker<PlainB>>();
    world.frame(0.02f);
    EXPECT_EQ(phase("fixed"), before ? (std::vector<std::string>{"M", "L"}) : (std::vector<std::string>{"M", "B", "L"}));
    EXPECT_EQ(phase("update"), before ? (std::vector<std::string>{"E", "M", "L"}) : (std::vector<std::string>{"M", "B", "L"}));
  }
}

// The UI draws over the 3D view even in a world whose first module was the UI.
TEST(ModuleOrder, TheUiRendersAfterTheRendererWhicheverCameFirst) {
  for (bool uiFirst : {true, false}) {
    SCOPED_TRACE(uiFirst ? "UI made first" : "renderer made first");
    World world;
    if (uiFirst) world.module<UiSystem>();
    world.module<Renderer>();
    world.module<UiSystem>();
    const std::vector<Module*>& m = world.modules();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], world.findModule<Renderer>());
    EXPECT_EQ(m[1], world.findModule<UiSystem>());
  }
}

}  // namespace
