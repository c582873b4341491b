/*
 * Turns bodyrotate to a fixed heading with one linear tween and registers both methods by name.
 */
#include "src/machines/crane_body.h"

#include "engine/anim/tween.h"

Cranebodyrotate::Cranebodyrotate() {
  method("Moveto", &Cranebodyrotate::Moveto);
  method("MoveFrm", &Cranebodyrotate::MoveFrm);
}

void Cranebodyrotate::Moveto() {
  if (bodyrotate) eng::tween::rotateTo(bodyrotate, {.y = kHeadingDegrees, .ease = eng::Ease::linear});
}
