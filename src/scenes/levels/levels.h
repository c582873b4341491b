// Scenery that several levels share; each level's own builder is named by its row of the level
// table (src/level/level_table.cpp).
#pragma once

#include <string_view>

namespace eng {
class GameObject;
}

// The object named `name` anywhere in the scene that `inScene` is being built in, active or not
// (the HUD's driving controls, the follow camera); null when the scene has none (a course built
// on its own for a test).
eng::GameObject* findInScene(eng::GameObject* inScene, std::string_view name);

// The roads of the depot and the site that several levels share.
void buildSiteRoads(eng::GameObject* newRoads);
// The highway to the site, for the traffic levels.
void buildHighway(eng::GameObject* tharRoad);
