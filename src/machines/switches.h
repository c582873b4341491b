// The small switches the level sequences throw on scene objects. A reference the scene left
// unset switches nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace machines {

inline void show(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// Takes a trigger out of play at once and destroys it: destruction waits for the frame's end,
// and its sensors would fire in the physics steps left before then.
inline void retire(eng::GameObject* o) {
  if (!o) return;
  o->setActive(false);
  eng::destroy(o);
}

// The linear drag of the object's rigid body: 100 holds a truck where it stands.
inline void setDrag(eng::GameObject* o, float drag) {
  if (auto* body = o ? o->getComponent<eng::Rigidbody>() : nullptr) body->drag = drag;
}

// Enables or disables the object's first component of type C (a sequence, a mover, a player).
template <class C>
void enable(eng::GameObject* o, bool on) {
  if (auto* c = o ? o->getComponent<C>() : nullptr) c->setEnabled(on);
}

}  // namespace machines
