// The content of each level root of the play scene: its vehicle, course, bays, zones and route.
// Each builder fills the (inactive) root it is given.
#pragma once

#include <string>

namespace eng {
class GameObject;
}

void buildLevel1(eng::GameObject* root);
void buildLevel2(eng::GameObject* root);
void buildLevel3(eng::GameObject* root);

// The roads of the depot and the site that several levels share.
void buildSiteRoads(eng::GameObject* newRoads);
// The highway to the site, for the traffic levels.
void buildHighway(eng::GameObject* tharRoad);

// What the help panel of a level tells the player (1 to 14).
std::string helpText(int level);
