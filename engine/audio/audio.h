// Game sound, all synthesised: an engine tone that follows rpm and load, UI clicks, impacts and a
// reverse beeper, under one master volume. Mixer is the sound itself as plain state (testable
// without a device); Audio is the run's mixer behind the SDL device the window app opens.
// Headless runs open no device: the calls change state and nothing is heard.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class Mixer {
 public:
  explicit Mixer(int sampleRate = 48000) : rate_(sampleRate) {}

  // 0..1; 0 silences everything at once.
  void setVolume(float v);
  float volume() const { return volume_; }
  // The vehicle's engine: rpm and throttle load, both 0..1; the tone glides to them.
  void setEngine(float rpm01, float load01);
  void setEngineRunning(bool on) { engineOn_ = on; }
  void playClick();
  // A hit of strength 0..1 (a cone knocked over .. a wall).
  void playImpact(float strength01);
  void setReverseBeeper(bool on);
  bool reverseBeeper() const { return beeper_; }
  int activeSounds() const { return int(shots_.size()); }
  int sampleRate() const { return rate_; }
  void setSampleRate(int r) { rate_ = r; }

  // Writes `frames` stereo frames (left, right interleaved, -1..1) and moves every voice on.
  void mix(float* out, int frames);

 private:
  struct Shot {
    enum Kind { Click, Impact } kind;
    float age = 0, strength = 1;
    float phase = 0, lowpass = 0;
  };
  float noise();
  float engineSample(float dt);
  float beeperSample(float dt);

  int rate_;
  float volume_ = 1;
  bool engineOn_ = false, beeper_ = false;
  float rpmTarget_ = 0, loadTarget_ = 0, rpm_ = 0, load_ = 0, engineGain_ = 0;
  float enginePhase_ = 0, engineNoise_ = 0;
  float beeperTime_ = 0, beeperPhase_ = 0;
  std::vector<Shot> shots_;
  uint32_t seed_ = 22222;
};

namespace Audio {
void setVolume(float v);
float volume();
void setEngine(float rpm01, float load01);
void setEngineRunning(bool on);
void playClick();
void playImpact(float strength01);
void setReverseBeeper(bool on);
// Clicks and impacts still sounding; with no device open they wait to be heard.
int activeSounds();
// Back to a fresh mixer (a new run, tests).
void reset();
// The window app: opens or closes the output device. False (and silence) when there is none.
bool openDevice();
void closeDevice();
bool deviceOpen();
}  // namespace Audio

}  // namespace eng
