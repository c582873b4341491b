// The run's sound: one Mixer (see mixer.h) behind the SDL output device that the window app
// opens. Every call is safe from the main thread while the device mixes on its own. Without a
// device (headless runs, a machine with no sound card) the calls change the same state and
// nothing is heard; listen() mixes it for tests. A new run starts with a fresh mixer.
#pragma once

#include "engine/audio/mixer.h"

namespace eng::Audio {

// The one global volume, 0..1.
void setVolume(float v);
float volume();

int addMachine(const MachineTone& tone);
void setMachine(int id, const MachineState& s);
void removeMachine(int id);
int machineCount();

void playClick();
void playImpact(float strength01);
void playHorn();
void playChime();
// Clicks, impacts and horns still sounding; with no device open they wait to be heard.
int activeSounds();

// The run's tune: a new one from `make` unless `make` gave the one playing (so screens that share
// it keep it going); a fresh mixer gets a new one from it too.
void setTune(std::unique_ptr<Music> (*make)());
void setMusic(bool on);
bool music();

// Mixes the next `frames` stereo frames of the run's sound into `out`, as the device would.
void listen(float* out, int frames);
// Stereo frames a second of what listen() and the device mix.
int sampleRate();
// Back to a fresh mixer (a new run, tests).
void reset();

// The window app: opens or closes the output device. False (and a log line) when there is none:
// a machine without sound plays silently.
bool openDevice();
void closeDevice();
bool deviceOpen();

}  // namespace eng::Audio
