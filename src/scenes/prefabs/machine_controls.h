// The on-screen pieces a machine's sequence adds to a level: a canvas of the level's own over
// the HUD, the big park button that starts a sequence, the panel that tells the player what
// comes next, and the slider that sets a machine's arm.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace eng {
class Behaviour;
}
class Slidercontrols;

namespace prefab {

// A canvas under the level root, drawn over the HUD's driving controls.
eng::GameObject* levelCanvas(eng::GameObject* levelRoot, const std::string& name);
// A large park button on the right, above the pedals; a tap calls `method` on `target`. Hidden
// until the bay or the sequence shows it.
eng::GameObject* parkButton(eng::GameObject* canvas, const std::string& name, eng::Behaviour* target,
                            const std::string& method);
// A panel in the middle of the screen with a title, a text and its "HelpOK" button, which calls
// `method` on `target`. Hidden until the sequence shows it.
eng::GameObject* taskPanel(eng::GameObject* canvas, const std::string& name, const std::string& title,
                           const std::string& text, eng::Behaviour* target, const std::string& method);
// The line under the arm slider saying what it is for.
inline constexpr const char* kArmHintText = "Not needed to load";
// A slider on the left, above the steering, that turns `arm` between `lowest` and `highest`
// degrees (0 to start).
Slidercontrols* armSlider(eng::GameObject* canvas, eng::GameObject* arm, float lowest, float highest);

}  // namespace prefab
