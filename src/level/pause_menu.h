// The pause menu: the pause button and the back key freeze and resume the level; the panel
// offers resume, retry, home and the choice between wheel and button steering.
#pragma once

#include <string>

#include "engine/core/component.h"

class pausemenu : public eng::Behaviour {
 public:
  eng::GameObject* ResumeMenuParent = nullptr;
  eng::GameObject* Pausemenu = nullptr;
  eng::GameObject* controls = nullptr;

  pausemenu();
  void Start() override;
  void Update() override;
  // Every button of the menu passes its own name.
  void OnButtonClick(const std::string& ButtonName);
};
