#include "src/machines/concrete_anim.h"

#include "engine/anim/tween.h"

void ConcreteAnim::Start() {
  // The whole numbers and the double become the tween's floats.
  eng::tween::scaleTo(&gameObject(), {.x = 72, .y = 1.5, .z = 72, .delay = kDelay, .ease = eng::Ease::linear});
}
