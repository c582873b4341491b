// UI that a level carries on a canvas of its own, over the play scene's HUD: the warning panel
// of a warning zone and the park button of a level that ends at the press of it.
#pragma once

#include <string>

namespace eng {
class Button;
class GameObject;
}  // namespace eng

class WarningScript;
class finishparkbtn;

// A canvas for one level's own UI, drawn over the HUD, under the level root.
eng::GameObject* levelCanvas(eng::GameObject* root, const std::string& name);

// A warning banner across the top of the screen with an OK button; hidden until `zone` shows it,
// and its button calls the zone's Helpbtn. Returns the panel, "WarningPanel".
eng::GameObject* buildWarningPanel(eng::GameObject* canvas, WarningScript* zone, const std::string& text);

// A large "PARK" button above the pedals that completes the level; hidden until a bay shows it.
// Returns the button, on an object named "ParkButton".
eng::Button* buildParkButton(eng::GameObject* canvas, finishparkbtn* park);
