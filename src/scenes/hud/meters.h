// What the HUD measures: the countdown at the top, the speedometer at the bottom and the meter
// cards of the top left (health, and the progress of the level's task).
#pragma once

#include <string>

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace hud {

// The countdown on the canvas `hud`: a clock and the minutes and seconds left; returns its text.
eng::Text* buildTimer(eng::GameObject* hud);
// The current vehicle's speed in km/h, kept up to date; returns its text.
eng::Text* buildSpeedometer(eng::GameObject* hud);
// The health card, first in the top left; returns the bar's fill and sets `*made` to the card.
eng::Image* buildHealthMeter(eng::GameObject* parent, const std::string& name, eng::GameObject** made);
// The task card "Health2", under the health card: the caption and fill of the level's
// `TaskProgress` (empty until it shows one); returns the card.
eng::GameObject* buildTaskMeter(eng::GameObject* parent);

}  // namespace hud
