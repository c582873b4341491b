/*
 * Computes texture offsets straight from the game time instead of adding up steps, so changing a
 * rate from 0.5 to 0.6 at 10 s makes the offset jump from 5 to 6.
 */
#include "src/machines/texture_scrollers.h"

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/vehicle/vehicle_controller.h"

namespace {

// The current vehicle's speed, velocity magnitude in km/h; 0 without one.
float currentVehicleKmh() {
  eng::VehicleController* v = eng::VehicleController::current();
  return v && v->body() ? v->body()->velocity().length() * 3.6f : 0.0f;
}

void setOffset(eng::GameObject& o, eng::Vec2 offset) {
  if (auto* r = o.getComponent<eng::MeshRenderer>()) r->material().offset = offset;
}

}  // namespace

void TextureScroll::Update() {
  float t = float(eng::Time::time());
  setOffset(gameObject(), {t * scrollx, t * scrolly});
}

void Chainoffsetanim::Update() {
  float t = float(eng::Time::time());
  if (gasbuttion && gasbuttion->held()) setOffset(gameObject(), {t * scrollx, t * scrolly});
  // Comes second so that its offset overwrites the accelerator's. Without a current vehicle the
  // speed reads 0 and passes the limit.
  if (brakebuttion && brakebuttion->held() && currentVehicleKmh() <= kMaxBrakeKmh)
    setOffset(gameObject(), {t * newscrollx, t * newscrolly});
}
