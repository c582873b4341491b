// The autopilot: plays a level as a player would, for development and the scenario tests. It
// presses the help panel's button and closes warning panels, then drives the current vehicle
// along the route its level defines, through the same throttle, brake and steering inputs a
// player uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "engine/vehicle/vehicle_input.h"

namespace eng {
class VehicleController;
}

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
  // A stop: the vehicle halts at the point until the traffic leaves a gap, no car within this
  // many metres of the way to the next point unless it is driving away, and drives on.
  float gap = 0;
  // A stop: the machine halts at the point, where the level hands the work on to another one;
  // the route goes on from the next point with the machine then in play.
  bool handOver = false;

  bool isStop() const { return !press.empty() || !waitFor.empty() || gap > 0 || handOver; }
};

// The route of a level, on its level root; the active one is the route of the level in play. In a
// level of several machines it is one route: each machine's points in turn, each part but the
// last ending in a hand-over.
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
  float clearAhead = 1e9f; // metres to the nearest car in the vehicle's path
};

// A traffic car as the autopilot sees it.
struct CarSeen {
  eng::Vec3 position;
  eng::Vec3 velocity;
};

// Whether the traffic leaves a gap `gap` metres wide around the way from `from` to `to`: every
// car farther off, or driving away from it.
bool trafficGapOpen(eng::Vec3 from, eng::Vec3 to, float gap, const std::vector<CarSeen>& cars);
// Metres from the vehicle to the nearest car in its lane ahead (within `range`), else `range`.
float clearAheadOf(eng::Vec3 position, eng::Vec3 forward, const std::vector<CarSeen>& cars, float range);

// One step of the driver: the inputs that take the vehicle on along the route from point
// `index`, which it advances as points are reached (a stop only once it is done). Pure, so a
// run replays exactly.
eng::VehicleInput autopilotStep(const DriveState& s, const std::vector<RoutePoint>& route, size_t& index);

class Autopilot : public eng::Behaviour {
 public:
  void Update() override;

 private:
  // Serves the stop at point `i` once the vehicle stands there; true when it is done.
  bool serveStop(size_t i, bool standing);
  // The traffic cars (tagged "AIcars"), looked up every half second.
  const std::vector<CarSeen>& traffic();

  size_t index_ = 0;
  size_t doneStop_ = SIZE_MAX;  // the index of the last stop served
  AutopilotRoute* route_ = nullptr;
  eng::VehicleController* driving_ = nullptr;  // the machine driven on the last frame
  std::vector<eng::GameObject*> cars_;
  std::vector<CarSeen> seen_;
  uint64_t carsLookedUp_ = 0;  // the frame of the last look-up, 0 for none
};
