#include "src/level/bay_signal.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "src/level/bays.h"

BayState bayState(const ParkingBay& bay) {
  if (bay.Fronttrigger && bay.Backtrigger) return BayState::Parked;
  if (bay.Fronttrigger || bay.Backtrigger) return BayState::OneEnd;
  return BayState::Empty;
}

// Read every frame: the flags change in the physics step, and the bay member is added to the
// object after the signal.
void BaySignal::Update() {
  const ParkingBay* bay = gameObject().getComponent<ParkingBay>();
  state_ = bay ? bayState(*bay) : BayState::Empty;
  if (!glow) return;
  glow->gameObject().setActive(state_ != BayState::Empty);
  if (state_ != BayState::Empty) glow->material().color = state_ == BayState::Parked ? kParked : kOneEnd;
}
