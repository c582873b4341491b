/*
 * Gives components their ids and implements the switching, calls by name, timed calls and routines
 * of behaviours. A behaviour itself holds only its flags and its table of named methods. Pending
 * timed calls and routines are kept by the current World, which gets the behaviour's pointer to
 * tell whose they are. Timer names are not checked against the table when they are queued.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Starts at 1 because an empty Ref carries id 0.
uint64_t g_nextComponentId = 1;
}

Component::Component() : id_(g_nextComponentId++) {}
Component::~Component() = default;

// OnEnable has run and OnDisable has not: what the lifecycle calls active and enabled.
bool Component::isActiveAndEnabled() const { return enableCalled_; }

// The flag is stored even when there is no owner or world to tell.
void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || !World::exists()) return;
  World& w = World::current();
  if (on) {
    // Under an inactive object only the flag changes, and enableCalled_ keeps OnEnable from
    // running twice in a row.
    if (awoken_ && !enableCalled_ && owner_->activeInHierarchy()) w.enableBehaviour(*this);
  } else if (enableCalled_) {
    w.disableBehaviour(*this);
  }
}

// The first of two methods registered under one name wins. The pointer leads into methods_, so
// registering another method can invalidate it.
const Behaviour::Method* Behaviour::findMethod(std::string_view name) const {
  for (const Method& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

bool Behaviour::hasMethod(std::string_view name) const { return findMethod(name) != nullptr; }

bool Behaviour::callMethod(std::string_view name, const std::string& argument) {
  const Method* m = findMethod(name);
  if (!m) {
    logError("Method '" + std::string(name) + "' not found on '" + gameObject().name() + "'");
    return false;
  }
  // Copy: the method may register more methods and move the table.
  auto fn = m->fn;
  fn(argument);
  return true;
}

void Behaviour::invoke(std::string_view name, float seconds) { World::current().addTimedCall(this, name, seconds, 0); }

void Behaviour::invokeRepeating(std::string_view name, float seconds, float repeatRate) {
  // invoke passes 0 here for a call that does not repeat, so a rate of zero or less becomes a tiny
  // positive one.
  World::current().addTimedCall(this, name, seconds, repeatRate > 0 ? repeatRate : 0.0001f);
}

void Behaviour::cancelInvoke(std::string_view name) {
  auto& calls = World::current().timedCalls_;
  // The target is compared too, so calls of the same name on other behaviours stay pending.
  std::erase_if(calls, [&](const World::TimedCall& t) { return t.target == this && t.name == name; });
}

void Behaviour::cancelInvoke() {
  auto& calls = World::current().timedCalls_;
  std::erase_if(calls, [&](const World::TimedCall& t) { return t.target == this; });
}

bool Behaviour::isInvoking(std::string_view name) const {
  for (const auto& t : World::current().timedCalls_)
    if (t.target == this && t.name == name) return true;
  return false;
}

bool Behaviour::isInvoking() const {
  for (const auto& t : World::current().timedCalls_)
    if (t.target == this) return true;
  return false;
}

uint64_t Behaviour::startRoutine(Routine routine) { return World::current().addRoutine(this, std::move(routine)); }
void Behaviour::stopRoutine(uint64_t id) { World::current().stopRoutine(this, id); }
void Behaviour::stopAllRoutines() { World::current().stopRoutines(this); }

}  // namespace eng
