// The levels' list, and the scenery that several levels share. Each level's file makes its own
// row of the level table (its builder, route and goals from its own constants); levels.cpp lists
// them in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "src/level/level_table.h"
#include "src/scenes/hud/level_panels.h"
#include "src/scenes/prefabs/traffic_cars.h"

namespace eng {
class GameObject;
}

// Every level's row, in order, for useLevels at start-up.
std::span<const LevelRow> allLevels();

// The roads of the depot and the site that several levels share.
void buildSiteRoads(eng::GameObject* newRoads);
// The highway to the site, for the traffic levels: two lanes along x, eastbound on the south
// one, a turning pad at each end, and gaps in the north guard rail where side roads join.
void buildHighway(eng::GameObject* tharRoad);

constexpr float kHighwayZ = 210;         // the centre line
constexpr float kHighwayHalfWidth = 7;
constexpr float kLaneOffset = 3.5f;      // lane centres either side of the centre line
constexpr float kHighwayEnd = 300;       // the road runs from -kHighwayEnd to kHighwayEnd
constexpr float kTurningPad = 36;        // square pads beyond each end
// Where side roads join from the north (x), through gaps in the guard rail.
constexpr float kNorthJunctions[] = {-40, 200};
// What level 10 says as it folds the corner map away at the highway's edge.
inline constexpr const char* kMapFoldedText = "Map folded: watch for cars from the right";

// The loop the traffic of a straight two-way road drives: east along the south lane (`z` less
// `laneOffset`) from `west` to `east`, round a turn beyond the east end (26 m deep), west along
// the north lane and round a turn beyond the west end.
std::vector<eng::Vec3> twoWayLoop(float west, float east, float z, float laneOffset);

// One car of the traffic: its shape, paint, where round the loop it starts (0 to 1) and what
// else the level gives it (headlights at night), if anything.
struct TrafficCar {
  prefab::CarShape shape;
  uint32_t paint;
  float along;
  void (*dressed)(eng::GameObject* body) = nullptr;
};
// The traffic: "TrafficWaypoints" under `root` holding the loop, and the cars on it, the loop's
// start `first` metres round it from its first point.
void trafficOnLoop(eng::GameObject* root, const std::vector<eng::Vec3>& loop, std::span<const TrafficCar> cars,
                   float first);

// The traffic levels' own HUD over the play scene's: the health bar that crashes empty and the
// panel of the level's warning zone with `warning` on it, on the screen's `side` away from where
// the traffic comes.
void trafficHud(eng::GameObject* root, const std::string& name, const std::string& warning,
                CardSide side = CardSide::Left);
