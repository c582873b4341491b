// The pick-up: when the machine touches an object tagged "Obstacle" it takes it in its bucket,
// lifts the arm, drops the load on the heap 2.5 s later and completes the level a second after
// that. It keeps no state: every further "Obstacle" contact does the touch step again.
#pragma once

#include "engine/core/component.h"

class dozarPickupobjects : public eng::Behaviour {
 public:
  static constexpr float kLiftDegrees = -50;
  static constexpr float kCarrySeconds = 2.5f, kDropSeconds = 1;

  eng::GameObject* inobject = nullptr;         // the picked object as it lies in the bucket
  eng::GameObject* mycamera = nullptr;         // set in the scene, not used
  eng::GameObject* lever = nullptr;            // the bucket arm: local x
  eng::GameObject* inelementground = nullptr;  // the load as it lies on the heap

  dozarPickupobjects();
  void Start() override;
  void OnCollisionEnter(eng::Collision& c) override;
  // 2.5 s after a touch: the load goes on the heap.
  void CalltoCam();
  // 1 s after the drop: the level is complete.
  void Levelcomplete();

 private:
  void turnLever(float degrees);
};
