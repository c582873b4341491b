// What a parking bay shows the driver of how they stand: a glow over its marking that is off
// while neither sensor is inside, amber while one end is in and green once both are. It only
// reads the bay's sensor flags; when and how the bay completes is the bay's own business.
#pragma once

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "engine/render/color.h"
#include "src/level/bays.h"

namespace eng {
class MeshRenderer;
class Transform;
}  // namespace eng

enum class BayState { Empty, OneEnd, Parked };

// How the vehicle stands in `bay`, from its two sensor flags.
BayState bayState(const ParkingBay& bay);

// Sits on the bay's object; `glow` is the plane laid over the bay's marking.
class BaySignal : public eng::Behaviour {
 public:
  static constexpr eng::Color kOneEnd{1.0f, 0.62f, 0.08f, 0.75f};
  static constexpr eng::Color kParked{0.15f, 0.95f, 0.30f, 0.8f};

  eng::MeshRenderer* glow = nullptr;

  // The bay that last glowed amber, while it still does: the HUD tells the driver what to fix.
  static inline eng::RunStatic<eng::Ref<BaySignal>> amber{};

  void Update() override;
  void OnDisable() override;
  BayState state() const { return state_; }
  // The nearest bay the vehicle in play stands by with neither end in, while it does.
  static inline eng::RunStatic<eng::Ref<BaySignal>> beside{};

  // What to tell the vehicle whose transform is `vehicle` while one end of it is in (see
  // parkingHint), or while it stands by the bay with neither in (see approachHint); null otherwise.
  const char* hint(const eng::Transform& vehicle) const;
  // What the HUD tells a vehicle stopped at a bay: the amber bay's hint, else the hint of the bay
  // it stands by; null when it is at none.
  static const char* hintFor(const eng::Transform& vehicle);

 private:
  void trackBeside();

  BayState state_ = BayState::Empty;
};
