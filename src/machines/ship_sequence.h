// The ship-loading sequence: the container truck is parked at the quay and the player presses
// the park button; the ship comes alongside, the truck rolls up to it, the container passes on
// board and the level is complete 14.5 s after the press. Each step schedules the next by name.
#pragma once

#include "engine/core/component.h"

namespace eng {
class Transform;
}

class Shipparkbtnaction : public eng::Behaviour {
 public:
  static constexpr float kHeldDrag = 50;

  eng::GameObject* player = nullptr;       // the truck, braked by drag
  eng::GameObject* shipmovemet = nullptr;  // the ship: its mover and animation player start disabled
  eng::GameObject* finishtag = nullptr;    // the quay's zone, removed as the sequence starts
  eng::GameObject* parkbtn = nullptr;
  eng::GameObject* truckanim = nullptr;    // the animated truck: an animation player
  eng::GameObject* shipcontiner = nullptr;     // the container as it stands on the ship
  eng::GameObject* truckincontiner = nullptr;  // the container as the truck carries it
  eng::GameObject* vorncam = nullptr;      // the vehicle's follow camera
  eng::GameObject* maincam = nullptr;      // the fixed camera on the quay
  eng::GameObject* controls = nullptr;

  Shipparkbtnaction();
  // The park button: the ship sets off, the view goes to the quay.
  void Parkbtn();
  // 11 s: the truck rolls up to the ship.
  void Calltotruck();
  // 11.15 s: the follow camera again.
  void calltoCamera();
  // 12.5 s: the container is on board.
  void Continer();
  // 14.5 s: the level is complete.
  void Calltofinish();
};

// Moves the ship straight to the object "Target" at `speed`, stopping exactly there.
class Shipmovement : public eng::Behaviour {
 public:
  eng::Transform* target = nullptr;  // "Target", found when it first runs
  float speed = 0;                   // metres a second

  void Start() override;
  void Update() override;
};

// A marker some trucks carry; nothing reads it.
class TruckAnim : public eng::Behaviour {};

// The point `maxStep` from `from` towards `to`, or `to` itself when nearer than that.
eng::Vec3 moveTowards(eng::Vec3 from, eng::Vec3 to, float maxStep);
