// The warning panel of a warning zone, on a level's own canvas over the play scene's HUD.
#pragma once

#include <string>

#include "src/scenes/prefabs/ui_kit.h"

namespace eng {
class GameObject;
}

class WarningScript;

// The side of the screen the caution card keeps to: away from where the level's traffic comes
// from, so the cars the player waits for are never under it.
enum class CardSide { Left, Right };

namespace hud {
// Where the caution card stands on the 1280 x 720 layout: at the left under the health bar, or
// at the right between the timer and the corner map.
kit::Box warningPanelBox(CardSide side = CardSide::Left);
}  // namespace hud

// A caution card with the text and an OK button, on `side` of the screen where it hides neither
// the vehicle nor the road ahead; hidden until `zone` shows it, gone by itself six seconds later
// (a bar along its foot runs out meanwhile), and its button calls the zone's Helpbtn.
// Returns the panel, "WarningPanel".
eng::GameObject* buildWarningPanel(eng::GameObject* canvas, WarningScript* zone, const std::string& text,
                                   CardSide side = CardSide::Left);
