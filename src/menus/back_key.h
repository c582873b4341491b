// The back key (Escape on the desktop) on a screen that the rules leave it to: it does what the
// screen's way back does, by calling that button's handler.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/input/input.h"

class BackKey : public eng::Behaviour {
 public:
  eng::Behaviour* target = nullptr;  // the screen's button handlers
  std::string handler = "Home";

  void Update() override {
    if (target && eng::Input::backKeyDown()) target->callMethod(handler);
  }
};
