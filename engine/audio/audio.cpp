#include "engine/audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace eng {

namespace {
constexpr float kTwoPi = 2 * kPi;
constexpr size_t kMaxShots = 16;  // more at once is noise; the oldest make way
}  // namespace

void Mixer::setVolume(float v) { volume_ = clamp01(v); }

void Mixer::setEngine(float rpm, float load) {
  rpmTarget_ = clamp01(rpm);
  loadTarget_ = clamp01(load);
}

void Mixer::playClick() {
  if (shots_.size() >= kMaxShots) shots_.erase(shots_.begin());
  shots_.push_back({Shot::Click});
}

void Mixer::playImpact(float strength) {
  if (shots_.size() >= kMaxShots) shots_.erase(shots_.begin());
  Shot s{Shot::Impact};
  s.strength = clamp01(strength);
  shots_.push_back(s);
}

void Mixer::setReverseBeeper(bool on) {
  if (on && !beeper_) beeperTime_ = 0;  // each reversing starts with a beep
  beeper_ = on;
}

float Mixer::noise() {
  seed_ = seed_ * 1664525u + 1013904223u;
  return float(int32_t(seed_)) / 2147483648.0f;
}

float Mixer::engineSample(float dt) {
  // Glide towards the targets over ~0.15 s so gear changes and throttle stabs do not click.
  float k = std::min(1.0f, dt / 0.15f);
  rpm_ += (rpmTarget_ - rpm_) * k;
  load_ += (loadTarget_ - load_) * k;
  engineGain_ += ((engineOn_ ? 1.0f : 0.0f) - engineGain_) * std::min(1.0f, dt / 0.3f);
  if (engineGain_ < 1e-4f) return 0;
  // A diesel: firing pulses at 35..150 Hz, rough with load.
  float f = 35 + 115 * rpm_;
  enginePhase_ += f * dt;
  enginePhase_ -= std::floor(enginePhase_);
  float p = enginePhase_ * kTwoPi;
  float tone = std::sin(p) + 0.55f * std::sin(2 * p + 0.3f) + 0.3f * std::sin(3 * p + 1.1f) + 0.12f * std::sin(5 * p);
  engineNoise_ += (noise() - engineNoise_) * 0.08f;  // low rumble
  float pulse = 0.7f + 0.3f * std::sin(p * 0.5f);   // uneven cylinders
  float amp = 0.16f + 0.20f * load_;
  return engineGain_ * amp * (tone * pulse * 0.45f + engineNoise_ * (0.6f + 1.6f * load_));
}

float Mixer::beeperSample(float dt) {
  if (!beeper_) return 0;
  beeperTime_ += dt;
  float t = std::fmod(beeperTime_, 0.9f);
  if (t > 0.45f) return 0;
  float env = std::min({1.0f, t / 0.005f, (0.45f - t) / 0.005f});  // 5 ms edges, no clicks
  beeperPhase_ += 1050 * dt;
  beeperPhase_ -= std::floor(beeperPhase_);
  float p = beeperPhase_ * kTwoPi;
  return 0.16f * env * (std::sin(p) + 0.25f * std::sin(3 * p));
}

void Mixer::mix(float* out, int frames) {
  float dt = 1.0f / float(rate_);
  for (int i = 0; i < frames; ++i) {
    float s = engineSample(dt) + beeperSample(dt);
    for (Shot& sh : shots_) {
      sh.age += dt;
      if (sh.kind == Shot::Click) {
        sh.phase += 1700 * dt;
        s += 0.3f * std::exp(-sh.age / 0.012f) * (std::sin(sh.phase * kTwoPi) + 0.2f * noise());
      } else {
        // A thump under filtered noise, longer and lower for harder hits.
        sh.phase += (55 + 30 * (1 - sh.strength)) * dt;
        sh.lowpass += (noise() - sh.lowpass) * 0.12f;
        float env = std::exp(-sh.age / (0.08f + 0.12f * sh.strength));
        s += sh.strength * env * (0.6f * std::sin(sh.phase * kTwoPi) + 1.4f * sh.lowpass);
      }
    }
    float v = std::tanh(s) * volume_;  // soft limit: many sounds at once never wrap
    out[2 * i] = out[2 * i + 1] = v;
  }
  std::erase_if(shots_, [](const Shot& sh) { return sh.age > (sh.kind == Shot::Click ? 0.08f : 0.6f); });
}

// ---- the run's mixer and device ----

namespace {
std::mutex g_lock;
Mixer g_mixer;
SDL_AudioDeviceID g_device = 0;

// Every call from the game goes through here: the device's thread mixes under the same lock.
template <class F>
auto withMixer(F f) {
  std::lock_guard<std::mutex> l(g_lock);
  return f(g_mixer);
}

void callback(void*, Uint8* stream, int bytes) {
  std::lock_guard<std::mutex> l(g_lock);
  g_mixer.mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}
}  // namespace

void Audio::setVolume(float v) { withMixer([&](Mixer& m) { m.setVolume(v); }); }
float Audio::volume() { return withMixer([](Mixer& m) { return m.volume(); }); }
void Audio::setEngine(float rpm, float load) { withMixer([&](Mixer& m) { m.setEngine(rpm, load); }); }
void Audio::setEngineRunning(bool on) { withMixer([&](Mixer& m) { m.setEngineRunning(on); }); }
void Audio::playClick() { withMixer([](Mixer& m) { m.playClick(); }); }
void Audio::playImpact(float s) { withMixer([&](Mixer& m) { m.playImpact(s); }); }
void Audio::setReverseBeeper(bool on) { withMixer([&](Mixer& m) { m.setReverseBeeper(on); }); }
int Audio::activeSounds() { return withMixer([](Mixer& m) { return m.activeSounds(); }); }

void Audio::reset() {
  std::lock_guard<std::mutex> l(g_lock);
  g_mixer = Mixer(g_mixer.sampleRate());
}

bool Audio::openDevice() {
  if (g_device) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logInfo(std::string("no sound: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // ~10 ms: the engine note answers the throttle without lag
  want.callback = callback;
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!g_device) {
    logInfo(std::string("no sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    std::lock_guard<std::mutex> l(g_lock);
    g_mixer.setSampleRate(have.freq);
  }
  SDL_PauseAudioDevice(g_device, 0);
  return true;
}

void Audio::closeDevice() {
  if (!g_device) return;
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::deviceOpen() { return g_device != 0; }

}  // namespace eng
