/*
 * Chooses the material a renderer shows (its own copy, else the shared one, else a default) and
 * keeps the renderer registered with the world's Renderer from OnEnable to OnDisable.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

const Material& MeshRenderer::sharedMaterial() const {
  // Static, so the returned reference outlives the call.
  static const Material kDefault;
  return own_ ? *own_ : shared_ ? *shared_ : kDefault;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
  shared_ = std::move(m);
  own_.reset();
}

Material& MeshRenderer::material() {
  if (!own_) own_ = std::make_unique<Material>(shared_ ? *shared_ : Material{});
  return *own_;
}

void MeshRenderer::OnEnable() { World::current().module<Renderer>().add(this); }

void MeshRenderer::OnDisable() {
  if (auto* r = World::current().findModule<Renderer>()) r->remove(this);
}

}  // namespace eng
