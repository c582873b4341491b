// The HUD's sprites, painted in code (icons::paintSprite): each is painted once, on first use,
// and shared. The steering wheel is icons::steeringWheel, which the settings screen shows too.
#pragma once

#include <memory>

#include "src/level/task_progress.h"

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
// A heap of earth, the load an excavator puts in a truck's bed.
const std::shared_ptr<eng::Texture>& heapSprite();
// A stretch of fresh asphalt going into the distance, its centre line dashed.
const std::shared_ptr<eng::Texture>& pavingSprite();
// A chequered flag on its pole: the end of a course.
const std::shared_ptr<eng::Texture>& flagSprite();
// The icon of a task bar of that kind.
const std::shared_ptr<eng::Texture>& taskSprite(TaskProgress::Icon icon);
// A clock face, white to be tinted.
const std::shared_ptr<eng::Texture>& clockSprite();

}  // namespace hud
