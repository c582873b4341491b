// The HUD's sprites, painted in code (icons::paintSprite): each is painted once, on first use,
// and shared. The steering wheel is icons::steeringWheel, which the settings screen shows too.
#pragma once

#include <memory>

namespace eng {
class Texture;
}

namespace hud {

// A steering button's arrow: a round-cornered triangle pointing right, white to be tinted.
const std::shared_ptr<eng::Texture>& arrowSprite();
// A road sign of caution: an exclamation mark on a yellow triangle edged in black.
const std::shared_ptr<eng::Texture>& cautionSprite();
// A heart, white to be tinted.
const std::shared_ptr<eng::Texture>& heartSprite();
// A wooden crate: a dark frame, planks and a diagonal brace.
const std::shared_ptr<eng::Texture>& crateSprite();
// A clock face, white to be tinted.
const std::shared_ptr<eng::Texture>& clockSprite();

}  // namespace hud
