// Small building blocks of the synthesised sounds: a cheap noise source, a one-pole glide, a
// wrapped oscillator phase and table sine and soft limit that cost a fraction of std::sin and std::tanh.
#pragma once

#include <algorithm>
#include <array>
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

// A function sampled at kTableSteps + 1 even steps over [lo, hi], read between its two nearest
// steps: the voices' sine and the mixer's soft limit at a fraction of std::sin's and std::tanh's
// cost.
constexpr int kTableSteps = 2048;
struct Table {
  std::array<float, kTableSteps + 1> v;
  float lo, perStep;
  template <class F>
  Table(double from, double to, F f) : lo(float(from)), perStep(float(kTableSteps / (to - from))) {
    for (int i = 0; i <= kTableSteps; ++i) v[size_t(i)] = float(f(from + (to - from) * i / kTableSteps));
  }
  // `x` within [lo, hi].
  float at(float x) const {
    float f = (x - lo) * perStep;
    int i = std::min(int(f), kTableSteps - 1);
    return v[size_t(i)] + (v[size_t(i) + 1] - v[size_t(i)]) * (f - float(i));
  }
};
inline const Table kSineTable(0, 1, [](double t) { return std::sin(t * 2 * 3.14159265358979323846); });
inline const Table kTanhTable(-8, 8, [](double x) { return std::tanh(x); });

// The fractional part of `x` (0..1), without a call to floor.
inline float wrap(float x) {
  float w = x - float(int(x));
  return w < 0 ? w + 1 : w;
}

// sin(2 pi `turns`): within 2e-6 of std::sin (a hundred decibels under the note), at any phase
// within a few thousand turns of zero.
inline float sine(float turns) { return kSineTable.at(wrap(turns)); }

// tanh(x) within 1e-5: the soft limit of the mix.
inline float softLimit(float x) { return x <= -8 ? -1.f : x >= 8 ? 1.f : kTanhTable.at(x); }

// Advances a phase in turns (0..1) by `hz` for `dt` and returns it in turns.
inline float advanceTurns(float& phase, float hz, float dt) {
  phase = wrap(phase + hz * dt);
  return phase;
}

// Advances a phase in turns (0..1) by `hz` for `dt` and returns it in radians.
inline float advance(float& phase, float hz, float dt) {
  phase += hz * dt;
  phase -= std::floor(phase);
  return phase * kTwoPi;
}

}  // namespace eng::synth
