/*
 * Fits a flat patch to the combined bounds of the shadow-casting meshes under an object, and
 * shifts it away from the sun on request. The fit runs once, on the first query, so meshes that
 * move, change or join later don't alter it. Enabling and disabling add the component to the
 * renderer and take it out again.
 */
#include "engine/render/blob_shadow.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace eng {

void BlobShadow::OnEnable() { World::current().module<Renderer>().add(this); }

void BlobShadow::OnDisable() {
  if (auto* r = World::current().findModule<Renderer>()) r->remove(this);
}

// The box, in the object's frame, around every shadow-casting mesh under it: the patch lies on
// its floor, a hand's breadth over it so as never to sink into the ground.
void BlobShadow::fit() {
  if (fitted_) return;
  fitted_ = true;
  const Transform& self = transform();
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi = -lo;
  for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>()) {
    if (!r->mesh || !r->castShadows || r->mesh->indices.empty()) continue;
    Vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
    for (int corner = 0; corner < 8; ++corner) {
      // The bits of `corner` choose the side on each axis: 5 (binary 101) gives b.x, a.y, b.z. All
      // eight are needed because a rotated mesh can have any corner outermost in this frame.
      Vec3 c{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
      Vec3 p = self.inverseTransformPoint(r->transform().transformPoint(c));
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  // Without a single caster lo is still above hi; the patch then gets no size.
  if (lo.x > hi.x) return void(half_ = {});
  centre_ = {(lo.x + hi.x) * 0.5f, lo.y + 0.12f, (lo.z + hi.z) * 0.5f};
  half_ = {(hi.x - lo.x) * 0.5f, (hi.z - lo.z) * 0.5f};
  height_ = hi.y - lo.y;
}

Vec3 BlobShadow::patchCentre(Vec3 sunDir) {
  fit();
  const Transform& self = transform();
  Vec3 floor = self.transformPoint(centre_), top = self.transformPoint(centre_ + Vec3{0, height_, 0});
  // With height 2 and a sun of y 0.8 and horizontal 0.6, the factor is 1.25 and the shift 0.75.
  Vec3 away = -sunDir * ((top - floor).length() * 0.5f / std::max(sunDir.y, 0.5f));
  Vec3 local = self.inverseTransformPoint(floor + Vec3{away.x, 0, away.z});
  return {local.x, centre_.y, local.z};
}

}  // namespace eng
