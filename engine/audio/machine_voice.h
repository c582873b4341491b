// The sound of one machine on the site: its diesel (pitch from rpm, roughness from load), its
// tyres or tracks on the ground, the whine of its hydraulics and its reversing beeper.
#pragma once

#include "engine/audio/synth.h"

namespace eng {

// What a machine sounds like; the game gives one for each of its machines.
struct MachineTone {
  float idleHz = 35, topHz = 150;  // firing note at idle and at full rpm
  float bark = 1;                  // 0..1: upper harmonics of the note (a bright, barking exhaust)
  float rough = 1;                 // 0..1: uneven cylinders, a throb at half the note
  float rumble = 1;                // 0..1: the low noise of the block and exhaust
  float loudness = 1;
  float whineHz = 420;             // hydraulic pump note at rest
  bool beeper = true;              // beeps while reversing
  float beeperHz = 1050;
};

// What the machine does now; every value is a target the sound glides to.
struct MachineState {
  bool running = true;   // engine on
  float rpm = 0;         // 0 idle .. 1 full rpm
  float load = 0;        // 0..1: throttle
  float tyreSpeed = 0;   // 0..1: ground speed of the tyres (1 at about 15 m/s)
  float gravel = 1;      // 0 smooth asphalt .. 1 loose gravel under the tyres
  float hydraulic = 0;   // 0..1: how hard the hydraulics work
  bool reversing = false;
  float gain = 1;        // 0..1: distance to the listener
};

class MachineVoice {
 public:
  explicit MachineVoice(const MachineTone& tone, uint32_t seed = 22222) : tone_(tone) { noise_.seed = seed; }

  void set(const MachineState& s);
  const MachineState& state() const { return target_; }
  // Fades the machine out; finished() once it is silent.
  void fadeOut() { target_.gain = 0, target_.running = false, fading_ = true; }
  bool finished() const { return fading_ && gain_ <= 0; }
  // One sample, -1..1 before the mixer's limiter.
  float sample(float dt);

 private:
  float engine(float dt);
  float tyres(float dt);
  float hydraulics(float dt);
  float beeper(float dt);

  MachineTone tone_;
  MachineState target_;
  synth::Noise noise_;
  bool fading_ = false;
  float gain_ = 0, engineGain_ = 0, rpm_ = 0, load_ = 0, tyreSpeed_ = 0, gravel_ = 1, hydraulic_ = 0;
  float enginePhase_ = 0, rumble_ = 0;
  float grain_ = 0, grainTone_ = 0, hum_ = 0, grainDt_ = 0, grainDecay_ = 0;
  float whinePhase_ = 0, hiss_ = 0;
  float beeperTime_ = 0, beeperPhase_ = 0;
};

}  // namespace eng
