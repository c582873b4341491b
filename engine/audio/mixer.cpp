#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr size_t kMaxShots = 16;  // more at once is noise; the oldest make way
constexpr float kHornLength = 3.1f;
// The master volume moves over 10 ms: switching the sound off or on mid-note never clicks.
constexpr float kVolumeRamp = 0.01f;
// The output stage: a gain that puts a level's drive near -16 LUFS, into a soft limiter whose
// ceiling (-1.5 dBFS) keeps the true peaks under -1 dBFS however many sounds meet.
constexpr float kDrive = 1.5f;
constexpr float kCeiling = 0.84f;
}  // namespace

void Mixer::setVolume(float v) {
  volume_ = clamp01(v);
  if (!mixed_) level_ = volume_;  // before the first sample there is nothing to click
}

int Mixer::addMachine(const MachineTone& tone) {
  int id = nextMachine_++;
  // Each id gives its own noise seed (id 1: 30141), so identical machines don't hiss in step.
  machines_.emplace(id, MachineVoice(tone, 22222u + 7919u * uint32_t(id)));
  return id;
}

void Mixer::setMachine(int id, const MachineState& s) {
  if (auto it = machines_.find(id); it != machines_.end()) it->second.set(s);
}

void Mixer::removeMachine(int id) {
  // Only starts the fade; the voice stays in the map until a mix() finds it finished.
  if (auto it = machines_.find(id); it != machines_.end()) it->second.fadeOut();
}

float Mixer::Shot::length() const {
  switch (kind) {
    case Click: return 0.08f;
    case Impact: return 0.6f;
    case Horn: return kHornLength;
    case Chime: return 1.0f;
  }
  return 0;
}

void Mixer::add(Shot s) {
  if (shots_.size() >= kMaxShots) shots_.erase(shots_.begin());
  shots_.push_back(s);
}

void Mixer::playClick() { add({Shot::Click}); }
void Mixer::playImpact(float strength) { add({Shot::Impact, clamp01(strength)}); }
void Mixer::playHorn() { add({Shot::Horn}); }
void Mixer::playChime() { add({Shot::Chime}); }

float Mixer::shotSample(Shot& sh, float dt) {
  sh.age += dt;
  switch (sh.kind) {
    case Shot::Click: {
      float p = synth::advance(sh.phase, 1700, dt);
      return 0.3f * std::exp(-sh.age / 0.012f) * (std::sin(p) + 0.2f * noise_.next());
    }
    case Shot::Impact: {
      // A thump under filtered noise, longer and lower for harder hits.
      float p = synth::advance(sh.phase, 55 + 30 * (1 - sh.strength), dt);
      sh.lowpass += (noise_.next() - sh.lowpass) * 0.12f;
      float env = std::exp(-sh.age / (0.08f + 0.12f * sh.strength));
      return sh.strength * env * (0.6f * std::sin(p) + 1.4f * sh.lowpass);
    }
    case Shot::Horn: {
      // Two slightly detuned reeds at 65 Hz, driven hard for the brassy edge; swells and dies away.
      float a = synth::advance(sh.phase, 65, dt), b = synth::advance(sh.phase2, 65.5f, dt);
      float env = std::min({1.0f, sh.age / 0.3f, (kHornLength - sh.age) / 0.5f});
      return 0.45f * std::max(env, 0.0f) * std::tanh(2.2f * (std::sin(a) + std::sin(b)));
    }
    case Shot::Chime: {
      // A bell's E then its A above, the second 0.15 s after the first, each ringing away.
      float a = synth::advance(sh.phase, 659, dt), b = synth::advance(sh.phase2, 880, dt);
      float first = std::exp(-sh.age / 0.25f), second = sh.age < 0.15f ? 0 : std::exp(-(sh.age - 0.15f) / 0.35f);
      return 0.22f * (first * std::sin(a) + second * std::sin(b));
    }
  }
  return 0;
}

void Mixer::mix(float* out, int frames) {
  float dt = 1.0f / float(rate_);
  mixed_ = mixed_ || frames > 0;
  for (int i = 0; i < frames; ++i) {
    float s = music_ ? music_->sample(dt) : 0.0f;
    for (auto& [id, voice] : machines_) s += voice.sample(dt);
    for (Shot& sh : shots_) s += shotSample(sh, dt);
    synth::ramp(level_, volume_, dt, kVolumeRamp);
    float v = kCeiling * synth::softLimit(kDrive * s / kCeiling) * level_;
    out[2 * i] = out[2 * i + 1] = v;
  }
  std::erase_if(shots_, [](const Shot& sh) { return sh.age > sh.length(); });
  std::erase_if(machines_, [](const auto& m) { return m.second.finished(); });
}

}  // namespace eng
