// The headless runner: frames of a fixed real length with no window, no GL and no audio device,
// so runs and tests are deterministic.
#pragma once

namespace eng {

class World;

// Steps `frames` frames of `frameSeconds` real time each.
void runHeadless(World& world, int frames, float frameSeconds = 1.0f / 60);

}  // namespace eng
