// Road-work activation triggers: zones on the course that switch finished work on as the vehicle
// drives through them (a laid piece of ground, a road section, poured concrete, asphalt, open
// gates). Only the vehicle's body, tagged "Player", sets a zone off; a zone never disables itself
// unless its member says so, so a later entry repeats its actions. "Own mesh" is the marker mesh
// on the zone's own object.
#pragma once

#include "engine/core/component.h"

namespace eng {
class Button;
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

// Pours the concrete: the marker goes, the concrete shows.
class FillConcrete : public ActivationTrigger {
 public:
  eng::GameObject* concrete = nullptr;

 protected:
  void activate() override;
};

// Lays the next piece of a bridge: the ground shows, the marker goes.
class NewBridgeGround : public ActivationTrigger {
 public:
  eng::GameObject* Ground = nullptr;

 protected:
  void activate() override;
};

// Shows a road piece.
class PlayerEnterMeshActivate : public ActivationTrigger {
 public:
  eng::GameObject* roadanim = nullptr;

  PlayerEnterMeshActivate();
  void CalltoMesh() {}  // for binding; does nothing

 protected:
  void activate() override;
};

// Lays a road section: the zone plays its animation, the section shows 0.2 s later and the zone
// is gone 0.55 s after the entry.
class RoadActiveAnim : public ActivationTrigger {
 public:
  static constexpr float kShowAfter = 0.2f, kGoneAfter = 0.55f;
  eng::GameObject* roadanim = nullptr;

  RoadActiveAnim();
  void Calltoroad();

 protected:
  void activate() override;
};

// Slides the two leaves of a gate open along their parents' z axes, one second each, linear,
// after 0.02 s.
class GateOpener : public ActivationTrigger {
 public:
  static constexpr float kDelay = 0.02f;
  eng::GameObject* gate1 = nullptr;
  eng::GameObject* gate2 = nullptr;

  GateOpener(float z1, float z2) : z1_(z1), z2_(z2) {}
  float target1() const { return z1_; }
  float target2() const { return z2_; }

 protected:
  void activate() override;

 private:
  float z1_, z2_;
};

// The gates to the second concrete bay.
class ConcreteGateOpen : public GateOpener {
 public:
  ConcreteGateOpen() : GateOpener(-19.2f, -37.5f) {}
};

// The yard gates.
class Gateopencollider : public GateOpener {
 public:
  Gateopencollider() : GateOpener(12, -1.5f) {}
};

// Starts the asphalt: the machine's body tilts back at once, the marker goes, the strip starts to
// grow and to scroll and its deadline starts, and the second asphalt piece shows.
class PlayerAsphaltActive : public ActivationTrigger {
 public:
  static constexpr float kTiltDegrees = -30;
  eng::GameObject* truckbody = nullptr;
  eng::GameObject* Asphalt1 = nullptr;
  eng::GameObject* Asphalt2 = nullptr;
  eng::GameObject* asphaltscaleanim = nullptr;

  PlayerAsphaltActive();
  void AsphaltActive() {}  // for binding; does nothing

 protected:
  void activate() override;
};

// Shows an effect 2 s after the on-screen accelerator is first held; it stays shown.
class ParticleActive : public eng::Behaviour {
 public:
  static constexpr float kDelay = 2;
  eng::Button* gasbuttion = nullptr;
  eng::GameObject* particleeffect = nullptr;

  ParticleActive();
  void Update() override;
  void Calltoparticles();
};
