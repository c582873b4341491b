#include "src/level/bay_signal.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "src/level/bays.h"

BayState bayState(const ParkingBay& bay) {
  if (bay.Fronttrigger && bay.Backtrigger) return BayState::Parked;
  if (bay.Fronttrigger || bay.Backtrigger) return BayState::OneEnd;
  return BayState::Empty;
}

const char* BaySignal::hint(const eng::Transform& vehicle) const {
  const ParkingBay* bay = gameObject().getComponent<ParkingBay>();
  const auto* box = gameObject().getComponent<eng::BoxCollider>();
  if (!bay || !box || state_ != BayState::OneEnd) return nullptr;
  return parkingHint(bay->Fronttrigger, transform(), {box->size().x, box->size().z}, vehicle);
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
  if (!glow) return;
  glow->gameObject().setActive(state_ != BayState::Empty);
  if (state_ != BayState::Empty) glow->material().color = state_ == BayState::Parked ? kParked : kOneEnd;
}
