// Scenery that several levels share; each level's own builder is named by its row of the level
// table (src/level/level_table.cpp).
#pragma once

namespace eng {
class GameObject;
}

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
