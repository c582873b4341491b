// The autopilot: plays a level as a player would, for development and the scenario tests. It
// presses the help panel's button, then drives the current vehicle along the route its level
// defines, through the same throttle, brake and steering inputs a player uses.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "engine/vehicle/vehicle_input.h"

// One point of a level's route; the vehicle drives to them in order.
struct RoutePoint {
  eng::Vec3 position;
  bool reverse = false;   // reach this point backing up
  float speedKmh = 25;
  // A stop: the vehicle halts at the point, then presses the UI button of this name as soon as
  // it shows (the ship's or the crane's park button), and drives on.
  std::string press = {};
  // A stop: the vehicle halts at the point until an object of this name is active (the finish
  // of a level after a machine's sequence), and drives on.
  std::string waitFor = {};

  bool isStop() const { return !press.empty() || !waitFor.empty(); }
};

// The route of a level, on its level root; the active one is the route of the level in play.
class AutopilotRoute : public eng::Behaviour {
 public:
  static inline eng::RunStatic<AutopilotRoute*> active{nullptr};
  std::vector<RoutePoint> points;

  void OnEnable() override { active = this; }
  void OnDisable() override {
    if (active.get() == this) active = nullptr;
  }
};

// Where the vehicle is, as the autopilot sees it.
struct DriveState {
  eng::Vec3 position;
  eng::Vec3 forward;       // unit, on the ground plane
  float forwardSpeed = 0;  // m/s along forward, negative backing up
  float maxSteerDegrees = 35;
  bool stopDone = false;   // the stop at the current point has been served
};

// One step of the driver: the inputs that take the vehicle on along the route from point
// `index`, which it advances as points are reached (a stop only once it is done). Pure, so a
// run replays exactly.
eng::VehicleInput autopilotStep(const DriveState& s, const std::vector<RoutePoint>& route, size_t& index);

class Autopilot : public eng::Behaviour {
 public:
  // The command line's --autopilot and the scenario tests switch it on for the run.
  static inline eng::RunStatic<bool> enabled{false};

  void Update() override;

 private:
  // Serves the stop at the current point once the vehicle stands there; true when it is done.
  bool serveStop(const RoutePoint& p, bool standing);

  size_t index_ = 0;
  size_t doneStop_ = SIZE_MAX;  // the index of the last stop served
  AutopilotRoute* route_ = nullptr;
};
