// The game's own splash: the logo on the dark backdrop, drawn by the start scene and again by the
// splash scene after it, so whatever opens over the first screens (the gift offer) stands over the
// game's picture, never over a black screen.
#pragma once

#include <string>

namespace eng {
class GameObject;
}

namespace prefab {

// A canvas `canvasName` with the backdrop filling the screen and the logo; the logo's group is
// named `logoName` and is returned.
eng::GameObject* splashArt(const std::string& canvasName, const std::string& logoName);

}  // namespace prefab
