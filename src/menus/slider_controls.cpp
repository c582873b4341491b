/*
 * Copies the slider's value to the arm's z angle: a value of 30 gives (0, 90, 30).
 */
#include "src/menus/slider_controls.h"

#include "engine/ui/slider.h"

Slidercontrols::Slidercontrols() { method("Slider", &Slidercontrols::Slider); }

void Slidercontrols::Slider() {
  if (!sliderbg || !bigarm) return;
  bigarm->transform().setLocalEulerAngles({0, 90, sliderbg->value()});
}
