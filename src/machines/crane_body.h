// A crane whose upper body turns once, to the world heading of 30 degrees, as its level starts.
#pragma once

#include "engine/core/component.h"

class Cranebodyrotate : public eng::Behaviour {
 public:
  static constexpr float kHeadingDegrees = 30;

  eng::GameObject* bodyrotate = nullptr;

  Cranebodyrotate();
  void Start() override { Moveto(); }
  // One linear second's turn of the body to the world heading.
  void Moveto();
  // Does nothing; there for binding.
  void MoveFrm() {}
};
