// Road-work activation triggers: zones on the course that switch finished work on as the vehicle
// drives through them (a laid piece of ground, a road section, open gates). Only the vehicle's
// body, tagged "Player", sets a zone off; a zone never disables itself unless its member says so.
#pragma once

#include "engine/core/component.h"

namespace eng {
class Collider;
}

// The family's common rule: on trigger entry of an object tagged exactly "Player", activate.
class ActivationTrigger : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override;

 protected:
  // What the member switches; runs on every entry of the vehicle.
  virtual void activate() = 0;
};

// Lays the ground piece of the quay road once: shows it and switches its own zone off.
class ShipGroundObject : public ActivationTrigger {
 public:
  eng::GameObject* Ground = nullptr;
  eng::GameObject* particleeffect = nullptr;  // set in the scene, not used

 protected:
  void activate() override;
};
