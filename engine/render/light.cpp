/*
 * Adds the light to the Renderer while it is enabled and removes it on disable.
 */
#include "engine/render/light.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

void Light::OnEnable() { World::current().module<Renderer>().add(this); }

void Light::OnDisable() {
  if (auto* r = World::current().findModule<Renderer>()) r->remove(this);
}

}  // namespace eng
