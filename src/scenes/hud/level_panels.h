// The warning panel of a warning zone, on a level's own canvas over the play scene's HUD.
#pragma once

#include <string>

#include "src/scenes/prefabs/ui_kit.h"

namespace eng {
class GameObject;
}

class WarningScript;

namespace hud {
// Where the caution card stands on the 1280 x 720 layout (it keeps to the bottom edge).
kit::Box warningPanelBox();
}  // namespace hud

// A caution card with the text and an OK button, low in the middle of the screen where it hides
// none of the road ahead; hidden until `zone` shows it, and its button calls the zone's Helpbtn.
// Returns the panel, "WarningPanel".
eng::GameObject* buildWarningPanel(eng::GameObject* canvas, WarningScript* zone, const std::string& text);
