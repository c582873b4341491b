#include "engine/app/headless.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace eng {

void runHeadless(World& world, int frames, float frameSeconds) {
  logInfo("no sound device in a headless run: playing silently");
  for (int i = 0; i < frames; ++i) {
    world.frame(frameSeconds);
    Input::get().beginFrame();
  }
}

}  // namespace eng
