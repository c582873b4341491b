// The warning panel of a warning zone, on a level's own canvas over the play scene's HUD.
#pragma once

#include <string>

namespace eng {
class GameObject;
}

class WarningScript;

// A warning banner across the top of the screen with an OK button; hidden until `zone` shows it,
// and its button calls the zone's Helpbtn. Returns the panel, "WarningPanel".
eng::GameObject* buildWarningPanel(eng::GameObject* canvas, WarningScript* zone, const std::string& text);
