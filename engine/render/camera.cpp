/*
 * Builds a camera's matrices, converts between world points and screen pixels, and picks the main
 * camera from those the Renderer lists. Both pixel conversions treat the viewport as fractions of
 * the screen, so they must change together.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace eng {

Mat4 viewMatrixFor(Vec3 position, Quat rotation) {
  Mat4 m = Mat4::trs({}, rotation.inverse(), Vec3::one()) * Mat4::translation(-position);
  // GL eye space looks down -Z: a point 5 units ahead ends up at z = -5.
  for (int c = 0; c < 4; ++c) m.at(2, c) = -m.at(2, c);
  return m;
}

Mat4 Camera::viewMatrix() const { return viewMatrixFor(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix(float a) const { return Mat4::perspective(fieldOfView, a, nearClip, farClip); }

float Camera::aspect() const {
  // On a 1920 x 1080 screen a viewport of half width and full height gives 960 / 1080, about 0.89.
  return float(Screen::width()) * viewport.width / (float(Screen::height()) * viewport.height);
}

Mat4 Camera::viewProjection() const { return projectionMatrix(aspect()) * viewMatrix(); }

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  Mat4 vp = viewProjection();
  float x = vp.at(0, 0) * p.x + vp.at(0, 1) * p.y + vp.at(0, 2) * p.z + vp.at(0, 3);
  float y = vp.at(1, 0) * p.x + vp.at(1, 1) * p.y + vp.at(1, 2) * p.z + vp.at(1, 3);
  float w = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
  float sw = float(Screen::width()), sh = float(Screen::height());
  // A point in the camera's own plane has w near 0; it lands in the middle of the viewport instead
  // of dividing by zero.
  float iw = std::fabs(w) > 1e-6f ? 1 / w : 0;
  return {(viewport.x + (x * iw * 0.5f + 0.5f) * viewport.width) * sw,
          (viewport.y + (y * iw * 0.5f + 0.5f) * viewport.height) * sh, w};
}

Ray Camera::screenPointToRay(Vec2 px) const {
  float nx = (px.x / float(Screen::width()) - viewport.x) / viewport.width * 2 - 1;
  float ny = (px.y / float(Screen::height()) - viewport.y) / viewport.height * 2 - 1;
  float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // At depth 1 the view reaches t up and t * aspect() sideways; the viewport's centre pixel gives
  // (0, 0, 1), straight ahead.
  Vec3 local{nx * t * aspect(), ny * t, 1};
  return {transform().position(), (transform().rotation() * local).normalized()};
}

Camera* Camera::main() {
  auto* r = World::current().findModule<Renderer>();
  if (!r) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : r->cameras()) {
    if (c->gameObject().compareTag("MainCamera")) return c;
    // The strict comparison keeps the first camera listed when depths are equal.
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

void Camera::OnEnable() { World::current().module<Renderer>().add(this); }

void Camera::OnDisable() {
  if (auto* r = World::current().findModule<Renderer>()) r->remove(this);
}

}  // namespace eng
