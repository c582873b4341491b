// Traffic cars: hatchbacks, saloons, vans and pick-ups in several colours, each a real body on
// four wheel colliders that drives itself round a loop of waypoints.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/color.h"

namespace prefab {

enum class CarShape { Hatchback, Saloon, Van, Pickup };

// A car under its own parent object (the one it leaves the road with), standing at `pos` facing
// `yaw`, driving round the waypoints below `route` from waypoint `firstWaypoint` on. Returns the
// car's body, tagged "AIcars".
eng::GameObject* trafficCar(eng::GameObject* parent, const std::string& name, CarShape shape, eng::Color paint,
                            eng::Vec3 pos, float yaw, eng::GameObject* route, int firstWaypoint);

// Height of a car's origin (and of its look-ahead ray) above the road.
constexpr float kCarRideHeight = 1.3f;

}  // namespace prefab
