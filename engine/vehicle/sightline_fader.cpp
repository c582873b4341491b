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
constexpr float kGroundBehind = 5;  // metres behind the vehicle's middle kept in sight
constexpr float kLoomingShare = 0.5f;  // bounding radius over distance: some 50 degrees of the view
constexpr float kLoomingAbove = 1.5f;  // metres over the vehicle's base: the ground, a road or a kerb never looms

// The lowest point of the mesh's box as it stands.
float lowestPoint(const Mesh& mesh, const Transform& t) {
  float low = 1e30f;
  for (int i = 0; i < 8; ++i) {
    Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    low = std::min(low, t.transformPoint(corner).y);
  }
  return low;
}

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
    // Then the ground behind it, where it backs: a roof over that ground near the camera covers the
    // picture's lower part as badly as one over the cab.
    const Transform& vt = v->transform();
    Vec3 targets[3] = {vt.transformPoint({0, 1.0f, 0}), vt.transformPoint({0, 2.4f, 0}),
                       vt.transformPoint({0, 0.2f, -kGroundBehind})};
    for (int i = 0; i < 3; ++i) targets[i] = targets[i] + (eye - targets[i]).normalized() * (i < 2 ? 1.5f : 0.5f);
    for (MeshRenderer* r : renderer->meshRenderers()) {
      if (!r->mesh || !r->isActiveAndEnabled()) continue;
      const Transform& rt = r->transform();
      Vec3 scale = rt.lossyScale();
      float radius = r->mesh->boundsRadius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      if (radius > largest) continue;
      Vec3 centre = rt.transformPoint(r->mesh->boundsCenter());
      float fromEye = distance(centre, eye);
      bool near = fromEye < radius + std::max(nearEye, closeAhead);
      for (Vec3 t : targets) near = near || distanceToSegment(centre, eye, t) < radius;
      if (!near || within(&r->gameObject(), vehicle)) continue;
      Vec3 localEye = rt.inverseTransformPoint(eye);
      bool holds = holdsTheEye(*r->mesh, scale, localEye, nearEye);
      // Something big just before the camera and up off the ground the vehicle stands on (an
      // awning, a roof's edge): it fills a large part of the picture wherever the vehicle is.
      bool looming = radius > kLoomingShare * fromEye && dot(centre - eye, transform().forward()) > 0 &&
                     holdsTheEye(*r->mesh, scale, localEye, closeAhead) &&
                     lowestPoint(*r->mesh, rt) > vt.position().y + kLoomingAbove;
      bool blocks = holds || looming;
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
        float ghost = holds || looming || isSlab(*r->mesh, scale) ? 0.0f : fadedAlpha;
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
