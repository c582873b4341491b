#include "engine/vehicle/sightline_fader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

namespace {

// The distance from `p` to the segment from `a` to `b`.
float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  float t = d.lengthSquared() > 0 ? std::clamp(dot(p - a, d) / d.lengthSquared(), 0.0f, 1.0f) : 0.0f;
  return (a + d * t - p).length();
}

bool within(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Whether the camera at `localEye` stands inside the mesh's box or within `margin` metres of it
// (just over a roof): the mesh then fills the picture's edge, whether or not it hides the vehicle.
bool holdsTheEye(const Mesh& mesh, Vec3 scale, Vec3 localEye, float margin) {
  for (int i = 0; i < 3; ++i) {
    float pad = margin / std::max(std::fabs(scale[i]), 1e-4f);
    if (localEye[i] < mesh.boundsMin()[i] - pad || localEye[i] > mesh.boundsMax()[i] + pad) return false;
  }
  return true;
}

// A slab: thin one way, a roof, a deck or a wall.
bool isSlab(const Mesh& mesh, Vec3 scale) {
  float size[3];
  for (int i = 0; i < 3; ++i) size[i] = (mesh.boundsMax()[i] - mesh.boundsMin()[i]) * std::fabs(scale[i]);
  std::sort(size, size + 3);
  return size[0] < 0.25f * size[1];
}

}  // namespace

bool segmentHitsBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi) {
  float t0 = 0, t1 = 1;
  Vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-6f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    float ta = (lo[i] - a[i]) / d[i], tb = (hi[i] - a[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

bool SightlineFader::fading(const MeshRenderer* r) const {
  return std::any_of(faded_.begin(), faded_.end(), [&](const Faded& f) { return f.renderer.get() == r; });
}

void SightlineFader::LateUpdate() {
  VehicleController* v = VehicleController::current();
  Renderer* renderer = World::current().findModule<Renderer>();
  for (Faded& f : faded_) f.inTheWay = false;
  if (v && renderer) {
    const GameObject* vehicle = &v->gameObject();
    Vec3 eye = transform().position();
    // The vehicle low and high; each segment stops short of it, so what it carries stays solid.
    Vec3 targets[2] = {v->transform().transformPoint({0, 1.0f, 0}), v->transform().transformPoint({0, 2.4f, 0})};
    for (Vec3& t : targets) t = t + (eye - t).normalized() * 1.5f;
    for (MeshRenderer* r : renderer->meshRenderers()) {
      if (!r->mesh || !r->isActiveAndEnabled()) continue;
      const Transform& rt = r->transform();
      Vec3 scale = rt.lossyScale();
      float radius = r->mesh->boundsRadius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      if (radius > largest) continue;
      Vec3 centre = rt.transformPoint(r->mesh->boundsCenter());
      bool near = distance(centre, eye) < radius + nearEye;
      for (Vec3 t : targets) near = near || distanceToSegment(centre, eye, t) < radius;
      if (!near || within(&r->gameObject(), vehicle)) continue;
      Vec3 localEye = rt.inverseTransformPoint(eye);
      bool holds = holdsTheEye(*r->mesh, scale, localEye, nearEye);
      bool blocks = holds;
      for (Vec3 t : targets)
        blocks =
            blocks || segmentHitsBox(localEye, rt.inverseTransformPoint(t), r->mesh->boundsMin(), r->mesh->boundsMax());
      if (!blocks) continue;
      auto it = std::find_if(faded_.begin(), faded_.end(), [&](const Faded& f) { return f.renderer.get() == r; });
      if (it != faded_.end()) {
        it->inTheWay = true;
      } else if (!r->sharedMaterial().transparent) {  // glass and the like are seen through already
        Material& m = r->material();
        // A ghost of a slab or of what the camera stands in would film over the whole picture.
        float ghost = holds || isSlab(*r->mesh, scale) ? 0.0f : fadedAlpha;
        faded_.push_back({r, m.color.a, m.transparent, 1, ghost, true});
      }
    }
  }
  // Towards the ghost while in the way, back to solid once clear.
  float step = fadePerSecond * Time::deltaTime();
  for (Faded& f : faded_) {
    MeshRenderer* r = f.renderer.get();
    if (!r) continue;
    f.shown = f.inTheWay ? std::max(f.ghost, f.shown - step) : std::min(1.0f, f.shown + step);
    Material& m = r->material();
    m.color.a = f.alpha * f.shown;
    m.transparent = f.shown < 1 || f.transparent;
  }
  std::erase_if(faded_, [](const Faded& f) { return !f.renderer.get() || (!f.inTheWay && f.shown >= 1); });
}

void SightlineFader::OnDisable() {
  for (Faded& f : faded_)
    if (MeshRenderer* r = f.renderer.get()) {
      r->material().color.a = f.alpha;
      r->material().transparent = f.transparent;
    }
  faded_.clear();
}

}  // namespace eng
