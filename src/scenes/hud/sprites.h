// The HUD's sprites, painted in code: each is painted once, on first use, and shared.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace eng {
class Texture;
}

namespace hud {

// Colour of a point of the unit square mapped to [-1, 1] both ways, y up; alpha 0 is clear.
using Paint = std::function<eng::Color(eng::Vec2)>;

// A square sprite `size` pixels wide: 4 x 4 samples a pixel, averaged by alpha so the edges do
// not darken.
std::shared_ptr<eng::Texture> paintSprite(int size, const Paint& paint);

// The steering wheel: a rubber rim with a yellow mark at twelve o'clock, three spokes, a hub.
const std::shared_ptr<eng::Texture>& wheelSprite();
// The vehicle on the site map: an orange arrowhead pointing up, outlined in white.
const std::shared_ptr<eng::Texture>& markerSprite();
// A steering button's arrow: a round-cornered triangle pointing right, white to be tinted.
const std::shared_ptr<eng::Texture>& arrowSprite();
// A heart, white to be tinted.
const std::shared_ptr<eng::Texture>& heartSprite();
// A wooden crate: a dark frame, planks and a diagonal brace.
const std::shared_ptr<eng::Texture>& crateSprite();
// A clock face, white to be tinted.
const std::shared_ptr<eng::Texture>& clockSprite();

}  // namespace hud
