// The hand-over between two machines of one level: when the machine in play drives into the
// zone it stops where it stands, the next machine becomes the one in play (the follow camera,
// the controls and the HUD go over to it: a short camera move, not a scene load), and what the
// next machine works towards shows. The zone itself goes: it is no goal any more.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace eng {
class Collider;
class VehicleController;
}  // namespace eng

class MachineHandover : public eng::Behaviour {
 public:
  eng::VehicleController* from = nullptr;  // the machine whose work ends here
  eng::VehicleController* next = nullptr;  // the one that takes over
  eng::GameObject* reveal = nullptr;       // shown at the hand-over (the next machine's goal)
  std::string message;                     // told the player at the hand-over: who drives now, and what to do

  void OnTriggerEnter(eng::Collider& other) override;
  bool handedOver() const { return done_; }
  static constexpr float kMessageSeconds = 8;  // two lines, read while driving on

 private:
  bool done_ = false;
};
