// The world: one run of the game. It owns the open scene, the kept-alive objects, the engine
// modules (physics, renderer, ...), timed calls and routines, and steps them frame by frame.
//
// Frame order (World::frame):
//   1. Start of behaviours that have not started; then the input events, each an OnGUI pass
//      (GuiPass::Event), in which the UI routes pointer events to its widgets
//   2. Start of behaviours woken since (again before Update, for those woken by the fixed steps)
//   3. fixed steps of 0.02 s of scaled time: FixedUpdate, then the modules' fixed step (physics,
//      trigger and collision reports); at most maxFixedSteps a frame, the rest is dropped
//   4. Update (animation players among them), then the modules' update (the UI's touches that
//      came without input events, tweens)
//   5. due timed calls, in order of due time
//   6. routines waiting on time, frames, conditions or nested routines
//   7. LateUpdate (the follow camera), then the modules' late update
//   8. the modules' render: the renderer's 3D view, then the UI's canvases over it
//   9. OnGUI layout and repaint passes
//  10. routines waiting for the end of the frame, then the modules' end of frame (the UI draws
//      the labels of the repaint pass over its canvases)
//  11. deferred destroys
//  12. the pending scene load: the last request of the frame wins; the old scene's objects are
//      destroyed (OnDisable, OnDestroy), the new one is built, then Awake and OnEnable run for its
//      active objects in hierarchy order, and Start of every enabled behaviour before any update.
// In every phase the modules run in their order (Module::order), whichever was made first.
//
// A suspended world (setSuspended) is covered by something that is not the game, such as an
// advert's activity over the game's on the phone: the game stands still but the screen stays
// live. A suspended frame runs only the input events' OnGUI passes, the update and late update
// of the modules that run while suspended, render, the OnGUI layout and repaint passes and the
// modules' end of frame. Game time, the frame count, fixed steps, Update, LateUpdate, starts,
// timed calls, routines, destroys and scene loads all wait; real time goes on
// (unscaledDeltaTime is the frame's real length, deltaTime is 0). Resuming does not catch up.
//
// Lifecycle rules the game leans on:
// - Awake runs once for every component of an object active in the hierarchy, enabled or not.
//   OnEnable, Start and the per-frame entry points run only for enabled behaviours on active
//   objects. A behaviour enabled for the first time runs Start then, once.
// - Timed calls run on a disabled behaviour and on an inactive object; they end when the
//   behaviour is destroyed (its scene unloading included). Routines also end when the
//   behaviour's object goes inactive.
// - Kept-alive objects keep their timed calls and routines across scene loads.
// - At time scale 0 nothing on game time advances: fixed steps, timed calls, routine waits.
// - Find by name or tag returns the first match in hierarchy order among active objects, the
//   open scene first, then the kept-alive objects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class World;

// The longest step a frame takes: a longer frame (a stall, a loaded machine's first frames) is
// stepped as this long.
inline constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

// A loaded scene: its root objects in hierarchy order.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void()>;

// A subsystem the world steps with the frame (physics, renderer, tweens, ...).
class Module {
 public:
  virtual ~Module() = default;
  virtual void fixedStep(float /*dt*/) {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void render() {}
  virtual void endOfFrame() {}
  // The open scene is about to be destroyed.
  virtual void sceneUnloading() {}
  // Whether update and late update still run while the world is suspended: for what belongs to
  // the platform rather than to the game (pointer routing, the platform's own polling).
  virtual bool runsWhileSuspended() const { return false; }
  // Where the module runs in every phase: lowest first, equal ones in the order they were made.
  // The engine's: the renderer at 100 (the 3D view), the UI at 200 (drawn over the 3D view, and
  // its touches routed before tweens step, as input events are), tweens at 300. Anything else
  // stays at 0 and runs before them.
  virtual int order() const { return 0; }
};

enum class GuiPass { Layout, Repaint, Event };

// One input event as the GUI pass sees it; the input module fills the details.
struct InputEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Scroll, Text } type{};
  int key = 0;           // engine key code for key events
  int pointer = 0;       // touch or mouse button id
  Vec2 position;         // window pixels
  Vec2 delta;
  std::string text;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this run; there is one at a time.
  static World& current();
  static bool exists();

  // Scenes: build positions follow the order of registration.
  void registerScene(std::string name, SceneBuilder builder);
  int sceneCount() const { return int(registry_.size()); }
  int sceneIndex(std::string_view name) const;  // -1 when not in the build
  const std::string& sceneName(int index) const;
  // How far the scene is available for loading: 1 for every scene in the build, 0 otherwise.
  float sceneLoadProgress(std::string_view name) const;
  // Deferred to the end of the frame; the last request of a frame wins. An unknown scene is
  // logged and the open scene stays.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  // Loads at once (outside a frame): for start-up and tests.
  void loadSceneNow(std::string_view name);
  void loadSceneNow(int buildIndex);
  Scene* activeScene() const { return active_.get(); }
  Scene& keepAliveScene() { return keepAlive_; }
  bool sceneLoadPending() const { return pendingLoad_ >= 0; }

  // Steps one frame of `realSeconds` (capped at 1/3 s).
  void frame(float realSeconds);
  // Suspends or resumes the game from the next frame on (see the top of this file).
  void setSuspended(bool on) { suspended_ = on; }
  bool suspended() const { return suspended_; }
  // Queues an input event for the next frame.
  void pushInputEvent(InputEvent e) { events_.push_back(std::move(e)); }
  // The event and pass of the OnGUI call in progress.
  const InputEvent* currentEvent() const { return currentEvent_; }
  GuiPass currentGuiPass() const { return guiPass_; }

  // Time (see time.h).
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  int maxFixedSteps = 8;
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  uint64_t frameCount() const { return frameCount_; }

  // Deferred destroys and the keep-alive marker (see destroy() and dontDestroyOnLoad()).
  void requestDestroy(GameObject* o, float delay);
  void requestDestroy(Component* c, float delay);
  void keepAlive(GameObject* o);

  // Modules, made on first use and destroyed after every object, the last made first.
  template <class M>
  M& module() {
    auto it = modules_.find(typeid(M));
    if (it == modules_.end()) {
      auto m = std::make_unique<M>();
      M* raw = m.get();
      addModule(raw);
      modules_.emplace(typeid(M), std::move(m));
      return *raw;
    }
    return static_cast<M&>(*it->second);
  }
  template <class M>
  M* findModule() const {
    auto it = modules_.find(typeid(M));
    return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
  }
  // The modules in the order they run (see Module::order).
  const std::vector<Module*>& modules() const { return moduleOrder_; }

  // Behaviours in the order they woke; entries of destroyed ones are null until compacted.
  const std::vector<Component*>& liveComponents() const { return components_; }
  bool componentAlive(uint64_t id) const { return aliveIds_.count(id) != 0; }
  // Calls `fn` for every active object of the open scene, then of the kept-alive ones.
  void forEachActiveObject(const std::function<bool(GameObject&)>& fn) const;
  // Runs the OnGUI passes of every active enabled behaviour (used by the frame and by tests).
  void guiPass(GuiPass pass, const InputEvent* e = nullptr);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend class Behaviour;
  friend struct WaitAwaiter;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct TimedCall {
    Behaviour* target;
    std::string name;
    double due;
    float repeat;  // 0: once
    uint64_t seq;
  };
  struct RoutineSlot {
    Behaviour* owner;
    Routine::Handle handle;
    uint64_t id;
    bool running = false;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    uint64_t objectId;      // or 0
    uint64_t componentId;   // or 0
    double due;
  };

  Scene* buildTarget() { return building_ ? building_ : (active_ ? active_.get() : &keepAlive_); }
  void doLoad(int index);
  void wake(GameObject& o);              // Awake/OnEnable down an object that became active
  void sleep(GameObject& o);             // OnDisable down an object that became inactive
  void wakeComponent(Component& c);
  void enableBehaviour(Component& c);
  void disableBehaviour(Component& c);
  void runPendingStarts();
  void teardown(GameObject& o);          // OnDisable/OnDestroy down an object about to go
  void teardownComponent(Component& c);
  void forget(Component& c);             // drop timed calls, routines and registrations
  void destroyNow(GameObject* o);
  void destroyComponentNow(Component* c);
  void flushDestroys();
  void runTimedCalls();
  void runRoutines(bool endOfFramePhase);
  bool tickRoutine(Routine::Handle h, bool endOfFramePhase);  // true when finished
  void addTimedCall(Behaviour* b, std::string_view name, float seconds, float repeat);
  uint64_t addRoutine(Behaviour* b, Routine r);
  void stopRoutines(Behaviour* b);
  void stopRoutine(Behaviour* b, uint64_t id);
  void destroyScene(Scene& s);
  void compact();
  void addModule(Module* m);
  // Calls `fn` on every module in order. A module made meanwhile (a tween started from a
  // physics report makes the tween module) joins the phase if it sorts after the caller.
  template <class F>
  void eachModule(F&& fn) {
    for (size_t i = 0; i < moduleOrder_.size(); ++i) {
      Module* m = moduleOrder_[i];
      size_t count = moduleOrder_.size();
      fn(m);
      if (moduleOrder_.size() != count)
        for (i = 0; moduleOrder_[i] != m; ++i) {
        }
    }
  }
  void suspendedFrame();
  static bool anyActive(GameObject& o, const std::function<bool(GameObject&)>& fn);

  std::vector<SceneEntry> registry_;
  std::unique_ptr<Scene> active_;
  Scene keepAlive_{"DontDestroyOnLoad", -1};
  Scene* building_ = nullptr;
  int pendingLoad_ = -1;

  std::unordered_map<std::type_index, std::unique_ptr<Module>> modules_;
  std::vector<Module*> moduleOrder_;    // the order they run in
  std::vector<Module*> modulesMade_;    // the order they were made in

  std::vector<Component*> components_;       // woken components, for the per-frame calls
  std::unordered_set<uint64_t> aliveIds_;    // every component not yet destroyed
  std::vector<Component*> pendingStarts_;
  std::vector<TimedCall> timedCalls_;
  std::vector<RoutineSlot> routines_;
  std::vector<uint64_t> destroyObjects_;
  std::vector<uint64_t> destroyComponents_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::unordered_map<uint64_t, GameObject*> objects_;
  std::unordered_map<uint64_t, Component*> componentsById_;
  bool needsCompact_ = false;

  std::vector<InputEvent> events_;
  const InputEvent* currentEvent_ = nullptr;
  GuiPass guiPass_ = GuiPass::Layout;

  float delta_ = 0, unscaledDelta_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  double accumulator_ = 0;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  bool inEndOfFrame_ = false;
  bool suspended_ = false;
  uint64_t nextSeq_ = 1;
  uint64_t nextRoutineId_ = 1;
  World* previous_ = nullptr;
};

// Shorthands for game code: scene loads through the world of this run.
inline void loadScene(std::string_view name) { World::current().loadScene(name); }
inline void loadScene(int buildIndex) { World::current().loadScene(buildIndex); }

}  // namespace eng
