#include "engine/anim/tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {

namespace {

// Rides on a tweened object so that its tweens end with it: a destroyed host reads as null.
class TweenHost : public Component {};

enum class Kind { Move, Rotate, Scale };

struct Tween {
  uint64_t id;
  Ref<TweenHost> host;
  Kind kind;
  TweenArgs args;
  bool fromKnown;  // "from" tweens know both ends at once
  Vec3 from, to;
  double elapsed = 0;  // double, so that a second of 0.05 s frames ends on the last one
  bool begun = false;
  bool dead = false;
};

Vec3 read(Kind k, const Transform& t, bool local) {
  switch (k) {
    case Kind::Move: return local ? t.localPosition() : t.position();
    case Kind::Rotate: return local ? t.localEulerAngles() : t.eulerAngles();
    case Kind::Scale: return t.localScale();
  }
  return {};
}

void write(Kind k, Transform& t, bool local, Vec3 v) {
  switch (k) {
    case Kind::Move: local ? t.setLocalPosition(v) : t.setPosition(v); break;
    case Kind::Rotate: local ? t.setLocalEulerAngles(v) : t.setEulerAngles(v); break;
    case Kind::Scale: t.setLocalScale(v); break;
  }
}

Vec3 withAxes(Vec3 v, const TweenArgs& a) {
  if (a.x) v.x = *a.x;
  if (a.y) v.y = *a.y;
  if (a.z) v.z = *a.z;
  return v;
}

class Tweens : public Module {
 public:
  uint64_t add(GameObject* o, Kind kind, const TweenArgs& a, bool fromTween) {
    assert(o && "tweening a null object");
    TweenHost* host = o->getComponent<TweenHost>();
    if (!host) host = o->addComponent<TweenHost>();
    Tween t{nextId_++, host, kind, a, fromTween, {}, {}};
    if (fromTween) {
      // Jump to the given values now; come back to where it stands.
      t.to = read(kind, o->transform(), a.isLocal);
      t.from = withAxes(t.to, a);
      write(kind, o->transform(), a.isLocal, t.from);
    }
    tweens_.push_back(t);
    return t.id;
  }

  void stop(uint64_t id) {
    for (Tween& t : tweens_)
      if (t.id == id) t.dead = true;
  }
  void stop(const GameObject* o) {
    for (Tween& t : tweens_)
      if (TweenHost* h = t.host.get(); h && &h->gameObject() == o) t.dead = true;
  }
  bool running(const GameObject* o) const {
    for (const Tween& t : tweens_)
      if (TweenHost* h = t.host.get(); h && !t.dead && &h->gameObject() == o) return true;
    return false;
  }

  int order() const override { return 300; }  // after the UI's touches, which may start tweens

  void update() override {
    float dt = Time::deltaTime();
    // Begin what is due first, so that a tween replaced this frame no longer moves its object.
    for (size_t i = 0; i < tweens_.size(); ++i) {
      Tween& t = tweens_[i];
      TweenHost* host = t.host.get();
      if (!host) t.dead = true;
      if (t.dead || !host->gameObject().activeInHierarchy()) continue;  // paused while inactive
      t.elapsed += dt;
      if (!t.begun && t.elapsed >= t.args.delay - 1e-6) begin(t, i);
    }
    std::vector<std::pair<Ref<TweenHost>, std::string>> completed;
    for (Tween& t : tweens_) {
      if (t.dead || !t.begun || !t.host->gameObject().activeInHierarchy()) continue;
      double run = t.elapsed - t.args.delay;
      bool done = run >= t.args.time - 1e-6;
      float p = done ? 1.0f : float(run / t.args.time);
      write(t.kind, t.host->transform(), t.args.isLocal, lerp(t.from, t.to, ease(t.args.ease, p)));
      if (!done) continue;
      switch (t.args.loopType) {
        case LoopType::none:
          t.dead = true;
          if (!t.args.onComplete.empty()) completed.push_back({t.host, t.args.onComplete});
          break;
        case LoopType::pingPong: std::swap(t.from, t.to); [[fallthrough]];
        case LoopType::loop: t.elapsed = t.args.delay; break;
      }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    // Last: completion handlers may start new tweens.
    for (auto& [ref, name] : completed) {
      TweenHost* host = ref.get();
      if (!host) continue;
      const auto& comps = host->gameObject().components();
      for (size_t k = 0; k < comps.size(); ++k)
        if (comps[k]->isBehaviour()) {
          auto* b = static_cast<Behaviour*>(comps[k].get());
          if (b->hasMethod(name)) b->callMethod(name);
        }
    }
  }

 private:
  // Captures where it starts and retires older tweens of its kind on the object.
  void begin(Tween& t, size_t index) {
    t.begun = true;
    for (size_t j = 0; j < tweens_.size(); ++j)
      if (j != index && tweens_[j].kind == t.kind && tweens_[j].id < t.id && tweens_[j].host.get() == t.host.get())
        tweens_[j].dead = true;
    if (t.fromKnown) return;
    t.from = read(t.kind, t.host->transform(), t.args.isLocal);
    t.to = withAxes(t.from, t.args);
    if (t.kind == Kind::Rotate)
      for (int a = 0; a < 3; ++a) t.to[a] = t.from[a] + wrapAngle180(t.to[a] - t.from[a]);
  }

  std::vector<Tween> tweens_;
  uint64_t nextId_ = 1;
};

Tweens& tweens() { return World::current().module<Tweens>(); }

}  // namespace

namespace tween {

uint64_t moveTo(GameObject* o, const TweenArgs& a) { return tweens().add(o, Kind::Move, a, false); }
uint64_t moveFrom(GameObject* o, const TweenArgs& a) { return tweens().add(o, Kind::Move, a, true); }
uint64_t rotateTo(GameObject* o, const TweenArgs& a) { return tweens().add(o, Kind::Rotate, a, false); }
uint64_t scaleTo(GameObject* o, const TweenArgs& a) { return tweens().add(o, Kind::Scale, a, false); }
uint64_t scaleFrom(GameObject* o, const TweenArgs& a) { return tweens().add(o, Kind::Scale, a, true); }

void stop(uint64_t id) { tweens().stop(id); }
void stop(GameObject* o) { tweens().stop(o); }
bool isTweening(const GameObject* o) { return tweens().running(o); }

}  // namespace tween

}  // namespace eng
