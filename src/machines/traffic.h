// Traffic cars: each drives itself round a loop of waypoints on four wheel colliders, looks ahead
// along its heading, stops for the player, other cars and obstacles, drives on once the way is
// clear, and leaves the road when it has stood blocked for 10 seconds.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace eng {
class Rigidbody;
class WheelCollider;
}  // namespace eng

// Drives the car to its waypoints in turn, looping, with front-wheel drive and rear brakes.
class AICarScript : public eng::Behaviour {
 public:
  // Both equal, not a range: a gearbox that looks for the ratio putting the engine at 20.
  static constexpr float MaxEngineRPM = 20;
  static constexpr float MinEngineRPM = 20;
  // The index at which a route of more than 100 waypoints parks its car.
  static constexpr int kParkingWaypoint = 100;
  // A waypoint counts as reached this close (world units).
  static constexpr float kReach = 10;

  eng::WheelCollider *FrontLeftWheel = nullptr, *FrontRightWheel = nullptr, *RearLeftWheel = nullptr,
                     *RearRightWheel = nullptr;
  float vehicleCenterOfMass = 0;  // local y of the body's centre of mass
  float steeringSharpness = 12;   // degrees at full steering input
  std::vector<float> GearRatio;   // at least one entry
  int CurrentGear = 0;
  float EngineTorque = 20;
  float BrakePower = 0;
  float EngineRPM = 0;
  eng::GameObject* waypointContainer = nullptr;
  std::vector<eng::Transform*> waypoints;
  int currentWaypoint = 0;
  float inputSteer = 0;

  void Start() override;
  void Update() override;
  // The look-ahead holds the car and lets it go.
  void makeMeStop();
  void makeMeMove();

 private:
  void NavigateTowardsWaypoint();
  void ShiftGears();
  eng::Rigidbody* body_ = nullptr;
};

// Every transform below `container`, depth first in hierarchy order, the container left out.
std::vector<eng::Transform*> collectWaypoints(eng::GameObject& container);

// The gearbox's choice: the gear after one shift step, from the engine speed of this frame and
// the front-left wheel's rpm. Up first (the lowest gear that brings the engine under the top),
// then down (the highest gear that brings it over the bottom); a search that finds none keeps
// the gear.
int shiftedGear(const std::vector<float>& ratios, int gear, float engineRpm, float wheelRpm);

// The car's look-ahead: rays along its heading, from its middle and from both front corners, that
// stop the car for what is in front and restart it once nothing is; a car that stays stopped is
// removed 10 s after it first stopped. The corner rays see a truck that stands only partly in the
// car's lane (hugging the guard rail), which the car would otherwise graze on its way past.
class checkForRendering1 : public eng::Behaviour {
 public:
  static constexpr float kLookAhead = 10;    // world units
  static constexpr float kRemoveAfter = 10;  // seconds

  eng::Transform* target = nullptr;  // the car's own transform
  float halfWidth = 0.9f;            // from the middle to the corner rays, world units

  checkForRendering1();
  void Start() override;
  void Update() override;
  void StopMe();
  void StartMe();
  void tryingToRemoveMe();

 private:
  AICarScript* car_ = nullptr;
  eng::Rigidbody* body_ = nullptr;
};

// A traffic car's visible wheel: placed on the ground under its wheel collider, spun by the
// collider's rpm and turned by its steering.
class wheelalign : public eng::Behaviour {
 public:
  float rotationvalue = 0;  // accumulated spin, degrees
  eng::WheelCollider* corresponding = nullptr;

  void Update() override;
  void OnCollisionEnter(eng::Collision& c) override;
};

// Marks the waypoint container; it does nothing.
class WayPointRendereroff : public eng::Behaviour {};
