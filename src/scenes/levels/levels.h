// Scenery that several levels share; each level's own builder is named by its row of the level
// table (src/level/level_table.cpp).
#pragma once

namespace eng {
class GameObject;
}

// The roads of the depot and the site that several levels share.
void buildSiteRoads(eng::GameObject* newRoads);
// The highway to the site, for the traffic levels.
void buildHighway(eng::GameObject* tharRoad);
