// The headless runner: frames of a fixed real length with no window, no GL and no audio device,
// so runs and tests are deterministic.
#pragma once

#include <functional>

namespace eng {

class World;

// Steps `frames` frames of `frameSeconds` each, as fast as the machine goes. While
// `holdToWallClock` is true (a request to a real server is open, say) each frame also takes
// `frameSeconds` of wall-clock time, so the game's clock never runs ahead of the world outside.
void runHeadless(World& world, int frames, float frameSeconds = 1.0f / 60,
                 const std::function<bool()>& holdToWallClock = {});

}  // namespace eng
