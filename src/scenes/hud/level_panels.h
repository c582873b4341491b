// The warning panel of a warning zone, on a level's own canvas over the play scene's HUD.
#pragma once

#include <string>

#include "src/scenes/prefabs/ui_kit.h"

namespace eng {
class GameObject;
}

class WarningScript;

namespace hud {
// Where the caution card stands on the 1280 x 720 layout (it keeps to the top left corner).
kit::Box warningPanelBox();
}  // namespace hud

// A caution card with the text and an OK button, at the left under the health bar where it hides
// neither the vehicle nor the road ahead; hidden until `zone` shows it, gone by itself six seconds
// later (a bar along its foot runs out meanwhile), and its button calls the zone's Helpbtn.
// Returns the panel, "WarningPanel".
eng::GameObject* buildWarningPanel(eng::GameObject* canvas, WarningScript* zone, const std::string& text);
