// Small building blocks of the synthesised sounds: a cheap noise source, a one-pole glide and a
// wrapped oscillator phase.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"

namespace eng::synth {

constexpr float kTwoPi = 2 * kPi;

// White noise in [-1, 1), the same sequence for the same seed.
struct Noise {
  uint32_t seed = 22222;
  float next() {
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed)) / 2147483648.0f;
  }
  // Uniform in [0, 1).
  float unit() { return next() * 0.5f + 0.5f; }
};

// Moves `value` towards `target` with the time constant `seconds` (one step of `dt`).
inline void glide(float& value, float target, float dt, float seconds) {
  value += (target - value) * std::min(1.0f, dt / seconds);
}

// Moves `value` towards `target` in a straight line, a whole step of 1 taking `seconds`: fades
// that must end (an engine switched off, music stopped) reach silence.
inline void ramp(float& value, float target, float dt, float seconds) {
  float step = dt / seconds;
  value = value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// Advances a phase in turns (0..1) by `hz` for `dt` and returns it in radians.
inline float advance(float& phase, float hz, float dt) {
  phase += hz * dt;
  phase -= std::floor(phase);
  return phase * kTwoPi;
}

}  // namespace eng::synth
