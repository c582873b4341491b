#include "engine/app/headless.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace eng {

void runHeadless(World& world, int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) {
    world.frame(frameSeconds);
    Input::get().beginFrame();
  }
}

}  // namespace eng
