// Everything the game sounds like, as plain state (testable without a device): the machines on
// the site, one-shots (clicks, impacts, the ship's horn) and the music the game gives, under one
// master volume that silences all of it at once.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/machine_voice.h"

namespace eng {

// A tune the game gives the mixer, made one sample at a time as it plays; on and off it should
// fade rather than start or stop dead.
class Music {
 public:
  virtual ~Music() = default;
  virtual void setPlaying(bool on) = 0;
  virtual bool playing() const = 0;
  // One sample, -1..1 before the mixer's limiter.
  virtual float sample(float dt) = 0;
};

class Mixer {
 public:
  explicit Mixer(int sampleRate = 48000) : rate_(sampleRate) {}

  // 0..1; 0 silences everything within 10 ms.
  void setVolume(float v);
  float volume() const { return volume_; }

  // A machine's voice: add returns its id (> 0); a removed one fades out within ~0.3 s.
  int addMachine(const MachineTone& tone);
  void setMachine(int id, const MachineState& s);
  void removeMachine(int id);
  // Machines added and not yet faded out.
  int machineCount() const { return int(machines_.size()); }

  void playClick();
  // A hit of strength 0..1 (a cone knocked over .. a wall).
  void playImpact(float strength01);
  // A ship's horn: a deep blast of about three seconds.
  void playHorn();
  // A bright two-note chime, rising: something is done.
  void playChime();
  // One-shots still sounding.
  int activeSounds() const { return int(shots_.size()); }

  // The tune setMusic turns on and off (none: silence).
  void setTune(std::unique_ptr<Music> tune) { music_ = std::move(tune); }
  void setMusic(bool on) {
    if (music_) music_->setPlaying(on);
  }
  bool music() const { return music_ && music_->playing(); }

  int sampleRate() const { return rate_; }
  void setSampleRate(int r) { rate_ = r; }

  // Writes `frames` stereo frames (left, right interleaved, -1..1) and moves every voice on.
  void mix(float* out, int frames);

 private:
  struct Shot {
    enum Kind { Click, Impact, Horn, Chime } kind;
    float strength = 1;
    float age = 0, phase = 0, phase2 = 0, lowpass = 0;
    float length() const;
  };
  void add(Shot s);
  float shotSample(Shot& s, float dt);

  int rate_;
  float volume_ = 1;
  float level_ = 1;  // the volume as the output has it: moves to volume_ without a click
  bool mixed_ = false;
  std::map<int, MachineVoice> machines_;
  int nextMachine_ = 1;
  std::vector<Shot> shots_;
  std::unique_ptr<Music> music_;
  synth::Noise noise_;
};

}  // namespace eng
