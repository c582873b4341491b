// The frame of a front-end screen: the circling yard behind a veil, a title sign at the top
// (below the banner strip), a board for the screen's content, a Home button at the bottom left,
// and the menus' music.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace kit {
struct Box;
}

namespace prefab {

// A Home button's handler: back to "MenuNew" through the loading screen.
class BackToMenu : public eng::Behaviour {
 public:
  BackToMenu();
  void Home();
};

// The yard behind a veil and the title sign; returns the canvas. `title` gets the sign's group
// ("Title", pinned to the top of the screen).
eng::GameObject* frontScreen(const std::string& name, const std::string& heading, float cameraAngle,
                             eng::GameObject** title);
// A board of `box`'s size on the canvas (dark plate, ink rim, a hazard band along its foot);
// children place from its centre.
eng::GameObject* board(eng::GameObject* canvas, const std::string& name, const kit::Box& box);
// The Home button ("Home") in its group "home", pinned to the bottom left, and the back key that
// does the same; returns the group.
eng::GameObject* homeButton(eng::GameObject* canvas, eng::Behaviour* target);

}  // namespace prefab
