#include "engine/audio/machine_voice.h"

#include <algorithm>
#include <cmath>

namespace eng {

using synth::advanceTurns;
using synth::glide;
using synth::sine;

void MachineVoice::set(const MachineState& s) {
  if (fading_) return;
  if (s.reversing && !target_.reversing) beeperTime_ = 0;  // each reversing starts with a beep
  target_ = s;
  target_.rpm = clamp01(s.rpm);
  target_.load = clamp01(s.load);
  target_.tyreSpeed = clamp01(s.tyreSpeed);
  target_.gravel = clamp01(s.gravel);
  target_.hydraulic = clamp01(s.hydraulic);
  target_.gain = clamp01(s.gain);
}

float MachineVoice::sample(float dt) {
  // Glides of ~0.15 s: gear changes, throttle stabs and distance steps never click.
  synth::ramp(gain_, target_.gain, dt, 0.1f);
  glide(rpm_, target_.rpm, dt, 0.15f);
  glide(load_, target_.load, dt, 0.15f);
  glide(tyreSpeed_, target_.tyreSpeed, dt, 0.1f);
  glide(gravel_, target_.gravel, dt, 0.2f);
  glide(hydraulic_, target_.hydraulic, dt, 0.12f);
  synth::ramp(engineGain_, target_.running ? 1.0f : 0.0f, dt, 0.3f);
  if (gain_ <= 0) return 0;
  return gain_ * tone_.loudness * (engine(dt) + tyres(dt) + hydraulics(dt) + beeper(dt));
}

float MachineVoice::engine(float dt) {
  if (engineGain_ <= 0) return 0;
  // Phases in turns; the harmonics' offsets are 0.3 and 1.1 radians.
  float p = advanceTurns(enginePhase_, tone_.idleHz + (tone_.topHz - tone_.idleHz) * rpm_, dt);
  float b = tone_.bark;
  float note = sine(p) + b * (0.55f * sine(2 * p + 0.047746f) + 0.3f * sine(3 * p + 0.175070f) + 0.12f * sine(5 * p));
  float throb = 1 - 0.3f * tone_.rough + 0.3f * tone_.rough * sine(p * 0.5f);
  rumble_ += (noise_.next() - rumble_) * 0.08f;
  float amp = 0.16f + 0.20f * load_;
  return engineGain_ * amp * (note * throb * 0.45f + tone_.rumble * rumble_ * (0.6f + 1.6f * load_));
}

float MachineVoice::tyres(float dt) {
  if (tyreSpeed_ < 1e-3f) return 0;
  // Gravel: stones crunching under the tread, more of them the faster the tyres roll.
  if (noise_.unit() < 600 * tyreSpeed_ * gravel_ * dt) grain_ = 0.4f + 0.6f * noise_.unit();
  if (dt != grainDt_) grainDt_ = dt, grainDecay_ = std::exp(-dt / 0.003f);  // the same every sample
  grain_ *= grainDecay_;
  float n = noise_.next();
  grainTone_ += (n - grainTone_) * 0.35f;
  float crunch = grain_ * (n - grainTone_);  // the bright part of the noise: small stones
  // Any ground: the low roar of the tread.
  hum_ += (noise_.next() - hum_) * 0.03f;
  return tyreSpeed_ * (0.5f * crunch + (1.2f - 0.5f * gravel_) * hum_ * 0.5f);
}

float MachineVoice::hydraulics(float dt) {
  if (hydraulic_ < 1e-3f) return 0;
  // The pump's note rises as the valves load it; a hiss of oil through the valves beside it.
  float p = advanceTurns(whinePhase_, tone_.whineHz * (0.9f + 0.35f * hydraulic_), dt);
  float whine = sine(p) + 0.35f * sine(2 * p + 0.111408f) + 0.15f * sine(3 * p);  // 0.7 radians
  float n = noise_.next();
  hiss_ += (n - hiss_) * 0.5f;
  return hydraulic_ * (0.07f * whine + 0.03f * (n - hiss_));
}

float MachineVoice::beeper(float dt) {
  if (!tone_.beeper || !target_.reversing) return 0;
  beeperTime_ += dt;
  if (beeperTime_ >= 0.9f) beeperTime_ -= 0.9f;  // a beep every 0.9 s
  float t = beeperTime_;
  if (t > 0.45f) return 0;
  float env = std::min({1.0f, t / 0.005f, (0.45f - t) / 0.005f});  // 5 ms edges, no clicks
  float p = advanceTurns(beeperPhase_, tone_.beeperHz, dt);
  return 0.16f * env * (sine(p) + 0.25f * sine(3 * p)) / std::max(tone_.loudness, 0.1f);
}

}  // namespace eng
