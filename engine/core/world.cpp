/*
 * Drives one run of the game through a stack of worlds, of which g_world is the newest, and hands
 * each frame to components, modules, timed calls and routines in a fixed order. Waking registers a
 * component in components_ and may queue its Start; the per-frame loops then call only entries
 * that are enabled and started. Destroys and ordinary scene loads are merely recorded while game
 * code runs and are carried out at the end of a frame, when no loop is walking those lists. Game
 * code can change nearly every list here during a callback, so loops go by index, swap queues out
 * first or look things up again by id.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/run_static.h"
#include "engine/core/time.h"

namespace eng {

namespace {
// The newest living world. Each world keeps the one it replaced in previous_ and puts it back when
// destroyed, so nested worlds must end in the reverse order of their making.
World* g_world = nullptr;
}  // namespace

World::World() : previous_(g_world) {
  g_world = this;
  resetRunStatics();
}

World::~World() {
  // Modules hear of the teardown first, so that their reports (trigger exits) do not run game
  // code in a half-destroyed world.
  eachModule([&](Module* m) { m->sceneUnloading(); });
  // Scenes go while g_world still points here, because OnDisable and OnDestroy may call
  // World::current(). Modules are still alive too, so components can reach them while being torn
  // down.
  if (active_) destroyScene(*active_);
  destroyScene(keepAlive_);
  active_.reset();
  // The last made first: a module made by another's constructor outlives it.
  for (auto it = modulesMade_.rbegin(); it != modulesMade_.rend(); ++it) {
    Module& m = **it;
    // typeid of the reference gives the module's real type, which is the key module() stored it
    // under; erasing the entry frees the module.
    modules_.erase(typeid(m));
  }
  modules_.clear();
  g_world = previous_;
}

World& World::current() {
  assert(g_world && "no world: create an eng::World for this run first");
  return *g_world;
}

bool World::exists() { return g_world != nullptr; }

// With no world the answer is false rather than a failed assert, so an id can still be checked
// after its run has ended.
bool componentAlive(uint64_t id) { return World::exists() && World::current().componentAlive(id); }

void World::addModule(Module* m) {
  int order = m->order();
  // upper_bound puts a newcomer behind modules of equal order. With orders 0, 100, 200 present,
  // another 100 lands between the old 100 and the 200.
  auto at = std::upper_bound(moduleOrder_.begin(), moduleOrder_.end(), order,
                             [](int o, const Module* other) { return o < other->order(); });
  moduleOrder_.insert(at, m);
  // module() calls this only once the constructor has returned, so a module made inside that
  // constructor is already listed earlier. The destructor's reverse walk relies on this.
  modulesMade_.push_back(m);
}

// ---- scenes ----

void World::registerScene(std::string name, SceneBuilder builder) {
  registry_.push_back({std::move(name), std::move(builder)});
}

// Searches in order of registration, so if a name was registered twice the first entry is found.
int World::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < registry_.size(); ++i)
    if (registry_[i].name == name) return int(i);
  return -1;
}

const std::string& World::sceneName(int index) const {
  assert(index >= 0 && index < sceneCount());
  return registry_[size_t(index)].name;
}

float World::sceneLoadProgress(std::string_view name) const { return sceneIndex(name) >= 0 ? 1.0f : 0.0f; }

void World::loadScene(std::string_view name) {
  int i = sceneIndex(name);
  // An unknown name leaves pendingLoad_ as it was, so a valid request made earlier still stands.
  if (i < 0) {
    logError("Scene '" + std::string(name) +
             "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  pendingLoad_ = i;
}

void World::loadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    logError("Scene with build index " + std::to_string(index) +
             " couldn't be loaded because it is not in the build settings");
    return;
  }
  pendingLoad_ = index;
}

void World::loadSceneNow(std::string_view name) {
  loadScene(name);
  // The request is cleared before the load begins. A loadScene() made by the new scene's Awake
  // therefore stays pending for the end of a later frame instead of being wiped.
  if (pendingLoad_ >= 0) doLoad(std::exchange(pendingLoad_, -1));
}

void World::loadSceneNow(int index) {
  loadScene(index);
  if (pendingLoad_ >= 0) doLoad(std::exchange(pendingLoad_, -1));
}

void World::doLoad(int index) {
  eachModule([&](Module* m) { m->sceneUnloading(); });
  if (active_) {
    // active_ is emptied before the teardown, so during the old scene's OnDestroy calls
    // activeScene() is null and buildTarget() gives the kept-alive scene, not the one going away.
    std::unique_ptr<Scene> old = std::move(active_);
    destroyScene(*old);
  }
  compact();
  active_ = std::make_unique<Scene>(registry_[size_t(index)].name, index);
  // buildTarget() returns the new scene while the builder runs. Afterwards active_ gives the same
  // answer, so Awake sees the same target.
  building_ = active_.get();
  registry_[size_t(index)].builder();
  building_ = nullptr;
  // Wake in hierarchy order. A root may move itself to the kept-alive objects while it wakes,
  // so walk a copy of the list; roots added meanwhile are woken by their own creation.
  std::vector<uint64_t> roots;
  for (auto& r : active_->roots_) roots.push_back(r->id_);
  for (uint64_t id : roots) {
    // Looking the id up in objects_ finds a root that has moved to the kept-alive scene and skips
    // one that no longer exists.
    auto it = objects_.find(id);
    if (it != objects_.end() && it->second->activeInHierarchy_) wake(*it->second);
  }
}

void World::destroyScene(Scene& s) {
  // Every root is torn down before any is freed, so an OnDestroy can still read objects of this
  // scene that were torn down before it.
  for (auto& r : s.roots_) teardown(*r);
  s.roots_.clear();
}

// ---- lifecycle ----

void World::wake(GameObject& o) {
  if (!o.activeInHierarchy_) return;
  // Index loops: entry points may add components and children while we walk.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    // An earlier component's Awake or OnEnable may have deactivated the object. The rest are then
    // left alone until the object is woken again.
    if (!o.activeInHierarchy_) return;
    wakeComponent(*o.components_[i]);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) wake(*o.children_[i]);
}

void World::wakeComponent(Component& c) {
  if (c.destroyRequested_ && !componentAlive(c.id_)) return;
  if (!c.awoken_) {
    // Marked before the call, so if Awake causes this object to be woken again, Awake does not run
    // twice. The slot recorded here lets forget() find the entry without a search.
    c.awoken_ = true;
    c.slot_ = components_.size();
    components_.push_back(&c);
    c.Awake();
  }
  // Tested after Awake, which may have disabled the component or deactivated its object.
  // enableCalled_ tells whether OnEnable is in force, while enabled_ is only the wish.
  if (c.enabled_ && !c.enableCalled_ && c.owner_->activeInHierarchy_) enableBehaviour(c);
}

void World::enableBehaviour(Component& c) {
  c.enableCalled_ = true;
  c.OnEnable();
  // Together the two flags keep Start to one run: startQueued_ stops a second queue entry when a
  // behaviour is toggled before its turn, and started_ stops any later one.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
}

void World::disableBehaviour(Component& c) {
  c.enableCalled_ = false;
  c.OnDisable();
}

void World::sleep(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Only enableCalled_ is cleared and enabled_ stays, so wake() can enable the component again.
    // Routines are stopped even for a disabled behaviour, since disabling alone does not end them.
    if (c.enableCalled_) disableBehaviour(c);
    if (c.isBehaviour()) stopRoutines(static_cast<Behaviour*>(&c));
  }
  for (size_t i = 0; i < o.children_.size(); ++i) sleep(*o.children_[i]);
}

void World::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Component*> batch;
    // Behaviours woken by a Start land in the emptied queue and are taken by the next round, so
    // nothing is left waiting on return. One disabled before its turn is skipped, and enabling it
    // queues it again.
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
      c->startQueued_ = false;
      if (!c->started_ && c->enableCalled_) {
        c->started_ = true;
        c->Start();
      }
    }
  }
}

// ---- destroy ----

void destroy(GameObject* o, float delay) { World::current().requestDestroy(o, delay); }
void destroy(Component* c, float delay) { World::current().requestDestroy(c, delay); }
void dontDestroyOnLoad(GameObject* o) { World::current().keepAlive(o); }

void World::requestDestroy(GameObject* o, float delay) {
  if (!o) return;
  World& w = *this;
  if (delay > 0) {
    // Only the id is kept, as the object may be gone by then. destroyRequested_ stays unset, so an
    // immediate destroy can still overtake this one. The due time is game time and does not arrive
    // at time scale 0.
    w.delayedDestroys_.push_back({o->id(), 0, w.time_ + delay});
    return;
  }
  if (o->destroyRequested_) return;
  o->destroyRequested_ = true;
  w.destroyObjects_.push_back(o->id());
}

void World::requestDestroy(Component* c, float delay) {
  if (!c) return;
  World& w = *this;
  if (delay > 0) {
    w.delayedDestroys_.push_back({0, c->id(), w.time_ + delay});
    return;
  }
  if (c->destroyRequested_) return;
  c->destroyRequested_ = true;
  w.destroyComponents_.push_back(c->id());
}

void World::keepAlive(GameObject* o) {
  if (!o) return;
  World& w = *this;
  GameObject* root = o;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == &w.keepAlive_) return;
  Scene* from = root->scene_;
  // The whole tree moves, even if `o` is a child deep in it. Only the owning pointer changes
  // lists; the objects keep their addresses, so pointers to them stay valid.
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == root; });
  assert(it != from->roots_.end());
  w.keepAlive_.roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  root->setSceneRecursive(&w.keepAlive_);
}

void World::teardown(GameObject& o) {
  // OnDisable down the whole subtree first, then OnDestroy, as one object going away.
  struct Walk {
    static void disable(World& w, GameObject& g) {
      for (size_t i = 0; i < g.components_.size(); ++i) {
        Component& c = *g.components_[i];
        if (c.enableCalled_) w.disableBehaviour(c);
      }
      for (size_t i = 0; i < g.children_.size(); ++i) disable(w, *g.children_[i]);
    }
    static void destroyAll(World& w, GameObject& g) {
      for (size_t i = 0; i < g.components_.size(); ++i) w.teardownComponent(*g.components_[i]);
      for (size_t i = 0; i < g.children_.size(); ++i) destroyAll(w, *g.children_[i]);
      // From here a lookup by id fails, though the memory lasts until the caller removes the
      // owning pointer.
      w.objects_.erase(g.id_);
    }
  };
  Walk::disable(*this, o);
  Walk::destroyAll(*this, o);
}

void World::teardownComponent(Component& c) {
  // A component already forgotten is passed over, so OnDestroy cannot run twice. One that never
  // woke gets no OnDestroy but is still unregistered.
  if (!componentAlive(c.id_)) return;
  if (c.enableCalled_) disableBehaviour(c);
  if (c.awoken_) c.OnDestroy();
  forget(c);
}

void World::forget(Component& c) {
  aliveIds_.erase(c.id_);
  componentsById_.erase(c.id_);
  // By its slot, not a search: a scene's unloading forgets thousands of components at once.
  if (c.awoken_ && c.slot_ < components_.size() && components_[c.slot_] == &c) {
    // The entry is nulled, not erased, so indices held by a running loop and the slots of other
    // components stay right until compact().
    components_[c.slot_] = nullptr;
    needsCompact_ = true;
  }
  pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), &c), pendingStarts_.end());
  if (c.isBehaviour()) {
    auto* b = static_cast<Behaviour*>(&c);
    timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(),
                                     [&](const TimedCall& t) { return t.target == b; }),
                      timedCalls_.end());
    stopRoutines(b);
  }
}

void World::destroyNow(GameObject* o) {
  teardown(*o);
  // The owning list is searched only after the teardown, whose callbacks may have changed it and
  // moved the entry.
  std::vector<std::unique_ptr<GameObject>>& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
  if (it != list.end()) list.erase(it);  // frees the object, its children and components
}

void World::destroyComponentNow(Component* c) {
  GameObject& o = c->gameObject();
  teardownComponent(*c);
  auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == c; });
  if (it != o.components_.end()) o.components_.erase(it);
}

void World::flushDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    DelayedDestroy d = delayedDestroys_[i];
    if (d.due > time_ + 1e-9) {
      ++i;
      continue;
    }
    // The next entry slides into position i, so i does not advance. `d` is a copy because the
    // erase overwrites the original.
    delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
    if (d.objectId) {
      auto it = objects_.find(d.objectId);
      if (it != objects_.end()) destroy(it->second);
    } else if (auto it = componentsById_.find(d.componentId); it != componentsById_.end()) {
      destroy(it->second);
    }
  }
  // OnDestroy may ask for more destroys; run until none is left.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // Ids are resolved one at a time, just before use. If a parent and its child were both queued,
    // destroying the parent removes the child's id as well, and the child's own entry then finds
    // nothing.
    std::vector<uint64_t> comps, objs;
    comps.swap(destroyComponents_);
    objs.swap(destroyObjects_);
    for (uint64_t id : comps)
      if (auto it = componentsById_.find(id); it != componentsById_.end()) destroyComponentNow(it->second);
    for (uint64_t id : objs)
      if (auto it = objects_.find(id); it != objects_.end()) destroyNow(it->second);
  }
}

void World::compact() {
  if (!needsCompact_) return;
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  // Order is kept and slots are renumbered: in [A, null, C], C moves from slot 2 to slot 1. Both
  // callers run this outside any walk over components_, where shifting entries would skip or
  // repeat calls.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
  needsCompact_ = false;
}

// ---- timed calls ----

void World::addTimedCall(Behaviour* b, std::string_view name, float seconds, float repeat) {
  if (!b->hasMethod(name)) {
    logError("Trying to Invoke method: " + b->gameObject().name() + "." + std::string(name) +
             " couldn't be called.");
    return;
  }
  // Negative times count as 0, and a repeat of 0 means once. The sequence number breaks ties and
  // identifies the call when it is looked up later.
  timedCalls_.push_back({b, std::string(name), time_ + std::max(0.0f, seconds), std::max(0.0f, repeat), nextSeq_++});
}

void World::runTimedCalls() {
  // The due calls are listed first, sorted by time and then by order of asking. A call added by
  // one of them, even with no delay, is not in this list and waits for the next frame.
  std::vector<std::pair<double, uint64_t>> due;
  for (const TimedCall& t : timedCalls_)
    if (t.due <= time_ + 1e-9) due.push_back({t.due, t.seq});
  std::sort(due.begin(), due.end());
  for (const auto& d : due) {
    uint64_t seq = d.second;
    auto it = std::find_if(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& t) { return t.seq == seq; });
    if (it == timedCalls_.end()) continue;  // cancelled by an earlier call of this frame
    // Target and name are copied because the erase, or calls added by the method itself, can
    // invalidate the iterator.
    Behaviour* target = it->target;
    std::string name = it->name;
    if (it->repeat > 0)
      it->due += it->repeat;
    else
      timedCalls_.erase(it);
    target->callMethod(name);
  }
}

// ---- routines ----

uint64_t World::addRoutine(Behaviour* b, Routine r) {
  if (!r.valid()) return 0;
  if (!b->gameObject().activeInHierarchy()) {
    logError("Coroutine couldn't be started because the game object '" + b->gameObject().name() +
             "' is inactive!");
    return 0;
  }
  uint64_t id = nextRoutineId_++;
  // The slot owns the coroutine from now on. It is marked running so that a stop called from
  // inside the routine only flags it; destroying a coroutine while it executes is undefined
  // behaviour.
  routines_.push_back({b, r.release(), id, true, false});
  size_t index = routines_.size() - 1;
  Routine::Handle h = routines_[index].handle;
  h.resume();
  // Fetched again by index, since the resumed code may have started other routines and made the
  // vector reallocate.
  RoutineSlot& slot = routines_[index];
  slot.running = false;
  // A routine that finished at once or stopped itself yields 0, which is no live id because ids
  // start at 1. Its empty slot stays until runRoutines() sweeps it.
  if (h.done() || slot.cancelled) {
    h.destroy();
    slot.handle = {};
    slot.cancelled = true;
    return 0;
  }
  return id;
}

void World::stopRoutines(Behaviour* b) {
  for (RoutineSlot& s : routines_) {
    if (s.owner != b || s.cancelled) continue;
    s.cancelled = true;
    // A running routine is only flagged here; whoever resumed it destroys it once control comes
    // back.
    if (!s.running && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void World::stopRoutine(Behaviour* b, uint64_t id) {
  for (RoutineSlot& s : routines_) {
    // Owner and id must both match, so a behaviour cannot stop another's routine with its id.
    if (s.owner != b || s.id != id || s.cancelled) continue;
    s.cancelled = true;
    if (!s.running && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

bool World::tickRoutine(Routine::Handle h, bool eof) {
  Wait& w = h.promise().wait;
  bool ready = false;
  switch (w.kind) {
    case WaitKind::None: ready = !eof; break;
    // Even a wait of 0 seconds lasts until a later frame: begun in frame 5, it ends in frame 6 at
    // the earliest. The small tolerance absorbs rounding in the summed time.
    case WaitKind::Seconds: ready = !eof && frameCount_ > w.frame && time_ >= w.until - 1e-9; break;
    case WaitKind::RealSeconds: ready = !eof && frameCount_ > w.frame && unscaledTime_ >= w.until - 1e-9; break;
    case WaitKind::NextFrame: ready = !eof && frameCount_ > w.frame; break;
    case WaitKind::EndOfFrame: ready = eof && frameCount_ >= w.frame; break;
    case WaitKind::Until: ready = !eof && frameCount_ > w.frame && w.predicate && w.predicate(); break;
    case WaitKind::Child: {
      Routine::Handle child = h.promise().child;
      // The innermost routine is advanced first. When it finishes, the outer one goes on in this
      // same pass without losing a frame.
      if (!child.done() && !tickRoutine(child, eof)) return false;
      ready = true;
      break;
    }
  }
  if (!ready) return false;
  // Cleared before resuming, because the next co_await writes its wait into this same promise and
  // clearing afterwards would erase it. The child handle is only a reference; the Routine object
  // being awaited owns the coroutine.
  w = Wait{};
  h.promise().child = {};
  h.resume();
  return h.done();
}

void World::runRoutines(bool eof) {
  inEndOfFrame_ = eof;
  // The size is read anew each time, so routines started during the pass are visited too. Slots
  // are erased only after the loop, which keeps the indices valid.
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].cancelled || !routines_[i].handle) continue;
    Routine::Handle h = routines_[i].handle;
    routines_[i].running = true;
    bool finished = tickRoutine(h, eof);
    RoutineSlot& s = routines_[i];
    s.running = false;
    if (finished || s.cancelled) {
      h.destroy();
      s.handle = {};
      s.cancelled = true;
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return s.cancelled; }),
                  routines_.end());
  inEndOfFrame_ = false;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  World& world = World::current();
  Wait w = wait;
  // The length becomes a deadline only here, at suspension: waitSeconds(2) awaited at game time 10
  // gives 12. The frame number is what tickRoutine() compares to hold the routine back.
  w.frame = world.frameCount_;
  if (w.kind == WaitKind::Seconds) w.until = world.time_ + w.seconds;
  if (w.kind == WaitKind::RealSeconds) w.until = world.unscaledTime_ + w.seconds;
  // A routine started in the end-of-frame pass is reached by that same pass. In frame 7 this sets
  // 8, so it waits for the next frame's end; with 7 it would resume at once.
  if (w.kind == WaitKind::EndOfFrame && world.inEndOfFrame_) w.frame = world.frameCount_ + 1;
  h.promise().wait = std::move(w);
}

WaitAwaiter waitSeconds(float s) { return {Wait{WaitKind::Seconds, 0, s, {}, 0}}; }
WaitAwaiter waitSecondsRealtime(float s) { return {Wait{WaitKind::RealSeconds, 0, s, {}, 0}}; }
WaitAwaiter nextFrame() { return {Wait{WaitKind::NextFrame, 0, 0, {}, 0}}; }
WaitAwaiter endOfFrame() { return {Wait{WaitKind::EndOfFrame, 0, 0, {}, 0}}; }
WaitAwaiter waitUntil(std::function<bool()> p) { return {Wait{WaitKind::Until, 0, 0, std::move(p), 0}}; }

// ---- the frame ----

bool World::anyActive(GameObject& o, const std::function<bool(GameObject&)>& fn) {
  // The result means whether to go on, not whether something was found. An inactive object prunes
  // its subtree but lets the walk continue; false from `fn` ends the whole walk, kept-alive
  // objects included.
  if (!o.activeInHierarchy_) return true;
  if (!fn(o)) return false;
  for (auto& c : o.children_)
    if (!anyActive(*c, fn)) return false;
  return true;
}

void World::forEachActiveObject(const std::function<bool(GameObject&)>& fn) const {
  if (active_)
    for (auto& r : active_->roots_)
      if (!anyActive(*r, fn)) return;
  for (auto& r : keepAlive_.roots_)
    if (!anyActive(*r, fn)) return;
}

void World::guiPass(GuiPass pass, const InputEvent* e) {
  guiPass_ = pass;
  currentEvent_ = e;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // Components woken by an OnGUI join the end of this list but are not started yet, so they are
    // skipped until runPendingStarts() has run.
    if (c && c->enableCalled_ && c->started_) c->OnGUI();
  }
  currentEvent_ = nullptr;
}

void World::frame(float realSeconds) {
  // Clamped ahead of the suspended check, so both kinds of frame get a length. A stall of 2 s
  // counts as 1/3 s, and a negative length as 0.
  unscaledDelta_ = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
  if (suspended_) {
    suspendedFrame();
    return;
  }
  delta_ = unscaledDelta_ * timeScale;
  ++frameCount_;
  time_ += delta_;
  unscaledTime_ += unscaledDelta_;

  // 1. input events; behaviours woken by the last frame's scene load start first, so a tap in
  // the first frame of a scene is not lost
  runPendingStarts();
  std::vector<InputEvent> events;
  // Events pushed by an OnGUI go into the emptied queue and are handled in the next frame.
  events.swap(events_);
  for (const InputEvent& e : events) guiPass(GuiPass::Event, &e);

  // 2-3. starts, fixed steps
  runPendingStarts();
  accumulator_ += delta_;
  int steps = 0;
  inFixedStep_ = true;
  // Time left over carries to the next frame: with 0.05 s frames and 0.02 s steps, the first frame
  // takes two steps and keeps 0.01, and the next takes three. The tolerance keeps rounding from
  // losing a step.
  while (accumulator_ >= fixedDeltaTime - 1e-7 && steps < maxFixedSteps) {
    accumulator_ -= fixedDeltaTime;
    ++steps;
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c && c->enableCalled_ && c->started_) c->FixedUpdate();
    }
    eachModule([&](Module* m) { m->fixedStep(fixedDeltaTime); });
  }
  inFixedStep_ = false;
  // A frame of 1/3 s at scale 1 runs 8 steps, using 0.16 s, and discards the remaining 0.17. A
  // remainder shorter than one step is kept.
  if (steps == maxFixedSteps && accumulator_ >= fixedDeltaTime) accumulator_ = 0;  // drop what we cannot catch up

  // 4. Update
  runPendingStarts();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->enableCalled_ && c->started_) c->Update();
  }
  eachModule([&](Module* m) { m->update(); });

  // 5-6. timed calls, routines
  runTimedCalls();
  runRoutines(false);

  // 7. LateUpdate
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->enableCalled_ && c->started_) c->LateUpdate();
  }
  eachModule([&](Module* m) { m->lateUpdate(); });

  // 8-9. render, GUI
  eachModule([&](Module* m) { m->render(); });
  guiPass(GuiPass::Layout);
  guiPass(GuiPass::Repaint);

  // 10-12. end of frame, destroys, scene load
  runRoutines(true);
  eachModule([&](Module* m) { m->endOfFrame(); });
  flushDestroys();
  compact();
  if (pendingLoad_ >= 0) doLoad(std::exchange(pendingLoad_, -1));
}

void World::suspendedFrame() {
  // deltaTime() reads 0, and the fixed-step accumulator is left untouched. Real time still
  // advances, so a waitSecondsRealtime can fall due meanwhile, but it resumes only in the first
  // ordinary frame.
  delta_ = 0;
  unscaledTime_ += unscaledDelta_;
  std::vector<InputEvent> events;
  events.swap(events_);
  for (const InputEvent& e : events) guiPass(GuiPass::Event, &e);
  eachModule([](Module* m) {
    if (m->runsWhileSuspended()) m->update();
  });
  eachModule([](Module* m) {
    if (m->runsWhileSuspended()) m->lateUpdate();
  });
  eachModule([&](Module* m) { m->render(); });
  guiPass(GuiPass::Layout);
  guiPass(GuiPass::Repaint);
  eachModule([&](Module* m) { m->endOfFrame(); });
}

// ---- Time ----

namespace Time {
float timeScale() { return World::current().timeScale; }
// A negative scale becomes 0, so game time set through here can stop but not run backwards.
void setTimeScale(float s) { World::current().timeScale = std::max(0.0f, s); }
float deltaTime() { return World::current().deltaTime(); }
float unscaledDeltaTime() { return World::current().unscaledDeltaTime(); }
double time() { return World::current().time(); }
double unscaledTime() { return World::current().unscaledTime(); }
float fixedDeltaTime() { return World::current().fixedDeltaTime; }
uint64_t frameCount() { return World::current().frameCount(); }
}  // namespace Time

}  // namespace eng
