// Pictures painted in code for the screens: the speaker of the sound switches, the round sound
// button of the main menu, and the two kinds of on-screen steering.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace icons {

// Colour of a point of the unit square mapped to [-1, 1] both ways, y up; alpha 0 is clear.
using Paint = std::function<eng::Color(eng::Vec2)>;
// A size x size sprite of `paint`, 4 x 4 samples a pixel, averaged by alpha so edges do not darken.
std::shared_ptr<eng::Texture> paintSprite(int size, const Paint& paint);

// A speaker, white on clear (tint it): with sound waves when `on`, crossed out when not.
const std::shared_ptr<eng::Texture>& speaker(bool on);
// The main menu's round sound button, whole: a dark disc with a yellow rim and the speaker.
const std::shared_ptr<eng::Texture>& soundButton(bool on);
// The on-screen steering wheel: a rubber rim with a yellow mark at twelve o'clock, three spokes.
const std::shared_ptr<eng::Texture>& steeringWheel();
// The left and right arrow buttons side by side.
const std::shared_ptr<eng::Texture>& arrowButtons();

}  // namespace icons
