// The driving controls, "mobilecontrols": the gas and brake pedals at the bottom right, and at the
// bottom left either the two steering buttons or the steering wheel, as the player chose.
#pragma once

struct MainLevelHud;

namespace eng {
class GameObject;
}

namespace hud {

// Builds the controls on the canvas `hud`, fills in their buttons, wheel and driver in `out`, and
// returns the group that holds them.
eng::GameObject* buildDrivingControls(eng::GameObject* hud, MainLevelHud& out);

}  // namespace hud
