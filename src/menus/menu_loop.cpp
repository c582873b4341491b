#include "src/menus/menu_loop.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

namespace synth = eng::synth;
using synth::kTwoPi;

constexpr int kStepsPerBar = 16;
// One bar each: A minor, F, C, G. Roots as MIDI notes in the bass octave; the chord's third.
constexpr std::array<int, 4> kRoot{45, 41, 48, 43};
constexpr std::array<int, 4> kThird{3, 4, 4, 4};

// Which sixteenths of a bar each part plays (bit n: step n).
constexpr uint16_t kBassHits = 1u << 0 | 1u << 3 | 1u << 6 | 1u << 8 | 1u << 11 | 1u << 14;
constexpr uint16_t kArpHits = 1u << 0 | 1u << 3 | 1u << 6 | 1u << 8 | 1u << 11 | 1u << 14;
constexpr uint16_t kKickHits = 1u << 0 | 1u << 4 | 1u << 8 | 1u << 12;
constexpr uint16_t kHatHits = 1u << 2 | 1u << 6 | 1u << 10 | 1u << 14;
constexpr uint16_t kClankHits = 1u << 4 | 1u << 12;

float hz(int midi) { return 440.0f * std::exp2(float(midi - 69) / 12.0f); }

// Steps back from `step` (of the loop) to the last hit of `hits`, 0..15; -1 if it never plays.
int stepsSinceHit(uint16_t hits, int step) {
  for (int back = 0; back < kStepsPerBar; ++back)
    if (hits >> ((step - back + MenuLoop::kSteps) % kStepsPerBar) & 1u) return back;
  return -1;
}

int barOf(int step) { return (step + MenuLoop::kSteps) % MenuLoop::kSteps / kStepsPerBar; }

}  // namespace

float MenuLoop::sample(float dt) {
  synth::ramp(gain_, playing_ ? 1.0f : 0.0f, dt, 0.6f);
  if (!audible()) {
    time_ = 0;  // the next time it plays, it starts from the top
    return 0;
  }
  time_ = std::fmod(time_ + dt, kLength);
  int step = int(time_ / kStep) % kSteps;
  float inStep = time_ - float(step) * kStep;
  float s = bass(step, inStep) + arpeggio(step, inStep) + pad(step / kStepsPerBar, time_) + drums(step, inStep);
  return gain_ * s;
}

float MenuLoop::bass(int step, float inStep) const {
  int back = stepsSinceHit(kBassHits, step);
  int hit = step - back, inBar = (hit + kSteps) % kStepsPerBar;
  // Root, with the octave and the fifth as passing notes.
  int note = kRoot[size_t(barOf(hit))] + (inBar == 6 || inBar == 14 ? 12 : inBar == 11 ? 7 : 0);
  float since = float(back) * kStep + inStep, p = kTwoPi * hz(note) * since;
  float env = std::min(1.0f, since / 0.004f) * std::exp(-since / 0.22f);
  return 0.2f * env * (std::sin(p) + 0.5f * std::sin(2 * p) + 0.25f * std::sin(3 * p));
}

float MenuLoop::arpeggio(int step, float inStep) const {
  int back = stepsSinceHit(kArpHits, step);
  int hit = step - back, bar = barOf(hit), inBar = (hit + kSteps) % kStepsPerBar;
  // Up the chord and back: root, third, fifth, octave, fifth, third.
  const int order[] = {0, kThird[size_t(bar)], 7, 12, 7, kThird[size_t(bar)]};
  int index = inBar == 0 ? 0 : inBar == 3 ? 1 : inBar == 6 ? 2 : inBar == 8 ? 3 : inBar == 11 ? 4 : 5;
  int note = kRoot[size_t(bar)] + 24 + order[index];
  float since = float(back) * kStep + inStep, p = kTwoPi * hz(note) * since;
  float env = std::min(1.0f, since / 0.002f) * std::exp(-since / 0.12f);
  return 0.08f * env * (std::sin(p) + 0.3f * std::sin(3 * p) + 0.12f * std::sin(5 * p));
}

float MenuLoop::pad(int bar, float t) const {
  // Swells in at each bar, as the chord changes.
  float inBar = t - float(bar) * kStep * kStepsPerBar, barLength = kStep * kStepsPerBar;
  float env =
      std::min(1.0f, inBar / 0.3f) * (1 - 0.4f * inBar / barLength) * std::min(1.0f, (barLength - inBar) / 0.05f);
  int root = kRoot[size_t(bar)] + 12;
  float s = 0;
  for (int interval : {0, kThird[size_t(bar)], 7}) s += std::sin(kTwoPi * hz(root + interval) * 1.003f * t);
  return 0.025f * env * s;
}

float MenuLoop::drums(int step, float inStep) {
  float s = 0;
  if (int back = stepsSinceHit(kKickHits, step); back >= 0) {
    float since = float(back) * kStep + inStep;
    float phase = kTwoPi * (45 * since + 75 * 0.03f * (1 - std::exp(-since / 0.03f)));  // 120 Hz falling to 45
    s += 0.32f * std::exp(-since / 0.11f) * std::sin(phase);
  }
  float n = noise_.next();
  hatLow_ += (n - hatLow_) * 0.4f;
  if (int back = stepsSinceHit(kHatHits, step); back >= 0)
    s += 0.06f * std::exp(-(float(back) * kStep + inStep) / 0.018f) * (n - hatLow_);
  if (int back = stepsSinceHit(kClankHits, step); back >= 0) {
    float since = float(back) * kStep + inStep;  // a hammer on steel: inharmonic, quick
    float ring = std::sin(kTwoPi * 1250 * since) + 0.6f * std::sin(kTwoPi * 1870 * since) +
                 0.4f * std::sin(kTwoPi * 2630 * since);
    s += 0.05f * std::exp(-since / 0.06f) * ring;
  }
  return s;
}

std::unique_ptr<eng::Music> makeMenuLoop() { return std::make_unique<MenuLoop>(); }
