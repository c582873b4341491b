#include "engine/app/headless.h"

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace eng {

void runHeadless(World& world, int frames, float frameSeconds, const std::function<bool()>& holdToWallClock,
                 const BeforeFrame& beforeFrame) {
  logInfo("no sound device in a headless run: playing silently");
  using Clock = std::chrono::steady_clock;
  Clock::time_point heldSince;
  int held = 0;  // frames of the current stretch in step with the wall clock
  for (int i = 0; i < frames; ++i) {
    float seconds = frameSeconds;
    if (beforeFrame && !beforeFrame(uint64_t(i), &seconds)) break;
    if (holdToWallClock && holdToWallClock()) {
      if (held++ == 0) heldSince = Clock::now();
      // Counted from the stretch's start, so that short sleeps do not add up to a drift.
      std::this_thread::sleep_until(heldSince + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(double(held) * frameSeconds)));
    } else {
      held = 0;
    }
    world.frame(seconds);
    Input::get().beginFrame();
  }
}

}  // namespace eng
