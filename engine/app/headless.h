// The headless runner: frames of a fixed real length with no window, no GL and no audio device,
// so runs and tests are deterministic.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class World;

// Steps `frames` frames of `frameSeconds` each, as fast as the machine goes. While
// `holdToWallClock` is true (a request to a real server is open, say) each frame also takes
// `frameSeconds` of wall-clock time, so the game's clock never runs ahead of the world outside.
// `beforeFrame`, when given, runs before each frame with its number (0 first) and its length: it
// feeds the frame's input (a script, a replay), may change the length (a replay of a windowed
// run) and returns false to end the run there.
using BeforeFrame = std::function<bool(uint64_t frame, float* seconds)>;
void runHeadless(World& world, int frames, float frameSeconds = 1.0f / 60,
                 const std::function<bool()>& holdToWallClock = {}, const BeforeFrame& beforeFrame = {});

}  // namespace eng
