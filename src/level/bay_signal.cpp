#include "src/level/bay_signal.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/bays.h"

BayState bayState(const ParkingBay& bay) {
  if (bay.Fronttrigger && bay.Backtrigger) return BayState::Parked;
  if (bay.Fronttrigger || bay.Backtrigger) return BayState::OneEnd;
  return BayState::Empty;
}

namespace {

// The bay's box across and along: the bays are built with their way in along +z.
bool baySize(const eng::GameObject& o, eng::Vec2* size) {
  const auto* box = o.getComponent<eng::BoxCollider>();
  if (box) *size = {box->size().x, box->size().z};
  return box != nullptr;
}

float distanceTo(const eng::Transform& a, const eng::Transform& b) {
  eng::Vec3 d = a.position() - b.position();
  return std::hypot(d.x, d.z);
}

}  // namespace

const char* BaySignal::hint(const eng::Transform& vehicle) const {
  const ParkingBay* bay = gameObject().getComponent<ParkingBay>();
  eng::Vec2 size;
  if (!bay || !baySize(gameObject(), &size)) return nullptr;
  if (state_ == BayState::OneEnd) return parkingHint(bay->Fronttrigger, transform(), size, vehicle);
  if (state_ == BayState::Empty) return approachHint(transform(), size, vehicle);
  return nullptr;
}

const char* BaySignal::hintFor(const eng::Transform& vehicle) {
  if (const BaySignal* bay = amber.get().get()) return bay->hint(vehicle);
  if (const BaySignal* bay = beside.get().get()) return bay->hint(vehicle);
  return nullptr;
}

void BaySignal::OnDisable() {
  if (beside.get().get() == this) beside = eng::Ref<BaySignal>();
}

// Read every frame: the flags change in the physics step, and the bay member is added to the
// object after the signal.
void BaySignal::Update() {
  const ParkingBay* bay = gameObject().getComponent<ParkingBay>();
  state_ = bay ? bayState(*bay) : BayState::Empty;
  if (state_ == BayState::OneEnd)
    amber = eng::Ref<BaySignal>(this);
  else if (amber.get().get() == this)
    amber = eng::Ref<BaySignal>();
  trackBeside();
  if (!glow) return;
  glow->gameObject().setActive(state_ != BayState::Empty);
  if (state_ != BayState::Empty) glow->material().color = state_ == BayState::Parked ? kParked : kOneEnd;
}

// The nearest bay wins: a vehicle between two bays is told about the one it is closest to.
void BaySignal::trackBeside() {
  eng::VehicleController* v = eng::VehicleController::current();
  eng::Vec2 size;
  bool by =
      v && state_ == BayState::Empty && baySize(gameObject(), &size) && besideBay(transform(), size, v->transform());
  BaySignal* held = beside.get().get();
  if (!by) {
    if (held == this) beside = eng::Ref<BaySignal>();
    return;
  }
  if (!held || held == this || distanceTo(transform(), v->transform()) < distanceTo(held->transform(), v->transform()))
    beside = eng::Ref<BaySignal>(this);
}
