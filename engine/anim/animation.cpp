/*
 * Plays keyframe clips on an object and calls its behaviours when the playhead passes an event.
 * Update moves the playhead, sends the events in the stretch just covered through fire, then poses
 * the objects with sample. play, stop and setTime change generation_, which is how Update notices
 * that an event handler has taken over.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace {
// Needs at least one key; sample skips empty curves. Times outside the keys hold the nearest end's
// value. With keys at 1 s and 3 s, t = 1.5 blends a quarter of the way.
Vec3 valueAt(const std::vector<Keyframe>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      return lerp(keys[i - 1].value, keys[i].value, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
    }
  return keys.back().value;
}
}  // namespace

float AnimationClip::duration() const {
  // A set length wins even when it is shorter than the keys; playback then never reaches later
  // keys or events.
  if (length > 0) return length;
  float d = 0;
  for (const TransformCurve& c : curves)
    if (!c.keys.empty()) d = std::max(d, c.keys.back().time);
  for (const AnimationEvent& e : events) d = std::max(d, e.time);
  return d;
}

void AnimationClip::sample(GameObject& root, float time) const {
  for (const TransformCurve& c : curves) {
    if (c.keys.empty()) continue;
    Transform* t = c.path.empty() ? &root.transform() : root.transform().find(c.path);
    if (!t) continue;  // the object is gone: nothing to move
    Vec3 v = valueAt(c.keys, time);
    switch (c.property) {
      case TransformCurve::Position: t->setLocalPosition(v); break;
      case TransformCurve::Rotation: t->setLocalEulerAngles(v); break;
      case TransformCurve::Scale: t->setLocalScale(v); break;
    }
  }
}

void AnimationPlayer::play() {
  ++generation_;
  time_ = 0;
  playing_ = true;
  // Nothing is fired here: the first Update that moves sends the events at time 0.
  fresh_ = true;
  clip.sample(gameObject(), 0);
}

void AnimationPlayer::stop() {
  ++generation_;
  playing_ = false;
}

void AnimationPlayer::setTime(float t) {
  ++generation_;
  time_ = std::clamp(t, 0.0f, clip.duration());
  clip.sample(gameObject(), time_);
}

void AnimationPlayer::Start() {
  if (playAutomatically && !playing_) play();
}

void AnimationPlayer::fire(float from, float to, bool includeFrom) {
  for (const AnimationEvent& e : clip.events) {
    // The stretch is open at its start and closed at its end, so an event on the border of two
    // frames goes out only with the first.
    if (e.time < from || e.time > to || (e.time == from && !includeFrom)) continue;
    bool received = false;
    const auto& comps = gameObject().components();
    for (size_t i = 0; i < comps.size(); ++i) {
      if (!comps[i]->isBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(comps[i].get());
      if (!b->hasMethod(e.function)) continue;
      b->callMethod(e.function, e.argument);
      received = true;
    }
    if (!received)
      logError("AnimationEvent '" + e.function + "' on clip '" + clip.name + "' has no receiver on '" +
               gameObject().name() + "'");
  }
}

void AnimationPlayer::Update() {
  if (!playing_) return;
  float dt = Time::deltaTime() * std::max(0.0f, speed);
  // Returning before fresh_ is cleared keeps the start events waiting while time stands still.
  if (dt <= 0) return;
  float length = clip.duration();
  float from = time_;
  float to = time_ + dt;
  bool includeFrom = fresh_;
  fresh_ = false;
  // An event may play, stop or seek this player; then its word stands.
  uint64_t generation = generation_;
  auto pass = [&](float a, float b, bool includeA) {
    fire(a, b, includeA);
    return generation == generation_;
  };
  if (to < length) {
    if (!pass(from, to, includeFrom)) return;
    time_ = to;
  } else if (!clip.loop || length <= 0) {
    if (!pass(from, length, includeFrom)) return;
    time_ = length;
    playing_ = false;
  } else {
    // Wrap, firing each pass over the clip in turn (a long frame may cover several).
    if (!pass(from, length, includeFrom)) return;
    // With a 1 s clip at 0.8 and a step of 2.5, to is 3.3: the passes are 0.8 to 1, 0 to 1 twice,
    // then 0 to 0.3.
    to -= length;
    for (; to >= length; to -= length)
      if (!pass(0, length, true)) return;
    if (!pass(0, to, true)) return;
    time_ = to;
  }
  clip.sample(gameObject(), time_);
}

}  // namespace eng
