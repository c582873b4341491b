#include "src/level/bay_signal.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "src/level/bays.h"

BayState bayState(const ParkingBay& bay) {
  if (bay.Fronttrigger && bay.Backtrigger) return BayState::Parked;
  if (bay.Fronttrigger || bay.Backtrigger) return BayState::OneEnd;
  return BayState::Empty;
}

const char* parkingHint(BayState state, bool frontIn, const eng::Transform& bay, eng::Vec2 size,
                        const eng::Transform& vehicle) {
  if (state != BayState::OneEnd) return nullptr;
  // The bay's long axis, and where the vehicle stands and points across it.
  bool alongZ = size.y >= size.x;
  eng::Vec3 local = bay.inverseTransformPoint(vehicle.position());
  eng::Vec3 heading = bay.inverseTransformDirection(vehicle.forward());
  float across = alongZ ? local.x : local.z, halfWidth = (alongZ ? size.x : size.y) / 2;
  float lengthwise = std::fabs(alongZ ? heading.z : heading.x) / std::hypot(heading.x, heading.z);
  constexpr float kAskew = 0.9f;  // about 25 degrees off the bay's line
  if (lengthwise < kAskew || std::fabs(across) > halfWidth * 0.6f) return kLineUpText;
  return frontIn ? kDriveInText : kBackInText;
}

const char* BaySignal::hint(const eng::Transform& vehicle) const {
  const ParkingBay* bay = gameObject().getComponent<ParkingBay>();
  const auto* box = gameObject().getComponent<eng::BoxCollider>();
  if (!bay || !box) return nullptr;
  return parkingHint(state_, bay->Fronttrigger, transform(), {box->size().x, box->size().z}, vehicle);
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
