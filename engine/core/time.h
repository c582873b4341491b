// Game time. One global time scale that survives scene loads; `deltaTime` is the real frame time
// (capped at 1/3 s) times the scale, and reads the fixed step inside FixedUpdate.
#pragma once

#include <cstdint>

namespace eng::Time {

float timeScale();
void setTimeScale(float scale);
// Scaled seconds of this frame (the fixed step inside FixedUpdate and physics reports).
float deltaTime();
float unscaledDeltaTime();
// Scaled seconds since the run began.
double time();
double unscaledTime();
float fixedDeltaTime();
// Frames begun since the run began (the first frame is 1).
uint64_t frameCount();

}  // namespace eng::Time
