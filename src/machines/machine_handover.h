// The hand-over between two machines of one level: when the machine in play drives into the
// zone it stops where it stands, the next machine becomes the one in play (the follow camera,
// the controls and the HUD go over to it: a short camera move, not a scene load), and what the
// next machine works towards shows. The zone itself goes: it is no goal any more. A few metres
// short of the zone the player is told the hand-over is coming.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Collider;
class VehicleController;
}  // namespace eng

class MachineHandover : public eng::Behaviour {
 public:
  // Where the next machine stands as it takes over, and the way it faces (degrees about y).
  struct Start {
    eng::Vec3 at;
    float yaw = 0;
  };

  eng::VehicleController* from = nullptr;  // the machine whose work ends here
  eng::VehicleController* next = nullptr;  // the one that takes over
  eng::GameObject* reveal = nullptr;       // shown at the hand-over (the next machine's goal)
  std::string message;                     // told the player at the hand-over: who drives now, and what to do
  std::string warning;                     // told once as the machine in play comes near: what ends its turn
  std::optional<Start> start;              // set: the next machine is put there (on the ground it stood on), facing its way on

  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  bool handedOver() const { return done_; }
  bool warned() const { return warned_; }
  static constexpr float kMessageSeconds = 8;  // two lines, read while driving on
  static constexpr float kWarningSeconds = 4;
  static constexpr float kWarnMetres = 16;  // about two seconds' drive before the zone

 private:
  bool done_ = false, warned_ = false;
};
