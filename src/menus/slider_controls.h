// A slider that sets the angle of a machine's arm (the dozer's bucket arm): the arm turns to
// (0, 90, v) degrees, v being the slider's value. Bind the slider's value change to "Slider".
#pragma once

#include "engine/core/component.h"

namespace eng {
class Slider;
}

class Slidercontrols : public eng::Behaviour {
 public:
  eng::Slider* sliderbg = nullptr;  // the slider control; its range is the arm's
  eng::GameObject* bigarm = nullptr;

  Slidercontrols();
  // Reads the slider and turns the arm.
  void Slider();
};
