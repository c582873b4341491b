// The steering choice: a wheel turned with the finger, or left and right arrow buttons. Either
// button resumes the game, closes the panel that carries it and brings back the mini-map and the
// driving controls. The choice lasts until the app ends; it is never stored.
#pragma once

#include "engine/core/component.h"

class SettingsBtns : public eng::Behaviour {
 public:
  eng::GameObject* Resumemenu = nullptr;  // the panel with the two buttons
  eng::GameObject* minimap = nullptr;
  eng::GameObject* controls = nullptr;    // the on-screen driving controls
  // A screen without a panel, map or controls (the settings screen) leaves those three unset.

  SettingsBtns();
  void Steering();
  void Arrows();

 private:
  void resumeWith(int mode);
};
