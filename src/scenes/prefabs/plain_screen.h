// A plain front-end screen: the yard behind a veil, a title sign, a board with a line of text and
// a Home button that goes back to the main menu through the loading screen. The store and the
// settings screens start from it until their own content arrives.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace prefab {

// The Home button's handler: back to "MenuNew" through the loading screen.
class BackToMenu : public eng::Behaviour {
 public:
  BackToMenu();
  void Home();
};

// Builds the screen; returns its board (children place from its centre) for the screen's content.
eng::GameObject* plainScreen(const std::string& name, const std::string& title, const std::string& line,
                             float cameraAngle);

}  // namespace prefab
