// The menus' music: a four-bar loop at 112 beats a minute (about 8.6 s), synthesised as it plays:
// a plucked bass, an arpeggio over A minor, F, C and G, a soft pad, a kick, hi-hats and an anvil
// clank on the back beats. It fades in and out rather than starting or stopping dead.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"

class MenuLoop final : public eng::Music {
 public:
  static constexpr float kBeatsPerMinute = 112;
  static constexpr int kSteps = 64;  // sixteenth notes in the loop
  static constexpr float kStep = 60.0f / kBeatsPerMinute / 4;
  static constexpr float kLength = kStep * kSteps;

  void setPlaying(bool on) override { playing_ = on; }
  bool playing() const override { return playing_; }
  // Still heard: playing, or fading out.
  bool audible() const { return playing_ || gain_ > 0; }
  // Seconds into the loop.
  float position() const { return time_; }
  float sample(float dt) override;

 private:
  float bass(int step, float since) const;
  float arpeggio(int step, float since) const;
  float pad(int bar, float t) const;
  float drums(int step, float since);

  bool playing_ = false;
  float gain_ = 0, time_ = 0;
  eng::synth::Noise noise_{777};
  float hatLow_ = 0;
};

// A new loop, for eng::Audio::setTune.
std::unique_ptr<eng::Music> makeMenuLoop();
