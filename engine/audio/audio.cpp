/*
 * Puts one mixer behind a lock, shared by the game's calls and the SDL device's thread, which
 * pulls sound from it through a callback. The game's calls change or read the mixer's state, and
 * the next mix makes it heard. Opening a device only adds the thread that pulls: the same state
 * serves listen() without one.
 */
#include "engine/audio/audio.h"

#include <SDL.h>

#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/run_static.h"

namespace eng {

namespace {
std::mutex g_lock;
Mixer g_mixer;
SDL_AudioDeviceID g_device = 0;
// The maker is kept, not just its tune, so that reset() can build a new tune for the fresh mixer.
std::unique_ptr<Music> (*g_makeTune)() = nullptr;

// Every call from the game goes through here: the device's thread mixes under the same lock.
template <class F>
auto withMixer(F f) {
  // The mutex is not recursive: `f` must work on the mixer it is given, as a call back into Audio
  // would deadlock.
  std::lock_guard<std::mutex> l(g_lock);
  return f(g_mixer);
}

void callback(void*, Uint8* stream, int bytes) {
  std::lock_guard<std::mutex> l(g_lock);
  // A stereo frame is two floats, 8 bytes: 4096 bytes ask for 512 frames.
  g_mixer.mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

// A new run starts in silence with nothing playing, as the statics of the run do.
class FreshMixerPerRun final : public RunStaticBase {
 public:
  void reset() override { Audio::reset(); }
} g_freshMixerPerRun;
}  // namespace

void Audio::setVolume(float v) { withMixer([&](Mixer& m) { m.setVolume(v); }); }
float Audio::volume() { return withMixer([](Mixer& m) { return m.volume(); }); }
int Audio::addMachine(const MachineTone& t) { return withMixer([&](Mixer& m) { return m.addMachine(t); }); }
void Audio::setMachine(int id, const MachineState& s) { withMixer([&](Mixer& m) { m.setMachine(id, s); }); }
void Audio::removeMachine(int id) { withMixer([&](Mixer& m) { m.removeMachine(id); }); }
int Audio::machineCount() { return withMixer([](Mixer& m) { return m.machineCount(); }); }
void Audio::playClick() { withMixer([](Mixer& m) { m.playClick(); }); }
void Audio::playImpact(float s) { withMixer([&](Mixer& m) { m.playImpact(s); }); }
void Audio::playHorn() { withMixer([](Mixer& m) { m.playHorn(); }); }
void Audio::playChime() {
  withMixer([](Mixer& m) { m.playChime(); });
}
int Audio::activeSounds() { return withMixer([](Mixer& m) { return m.activeSounds(); }); }
void Audio::setTune(std::unique_ptr<Music> (*make)()) {
  std::lock_guard<std::mutex> l(g_lock);
  if (make == g_makeTune) return;
  g_makeTune = make;
  // `make` runs under the lock, so it must not call Audio itself. A null one leaves no tune.
  g_mixer.setTune(make ? make() : nullptr);
}
void Audio::setMusic(bool on) { withMixer([&](Mixer& m) { m.setMusic(on); }); }
bool Audio::music() { return withMixer([](Mixer& m) { return m.music(); }); }
// Moves the same voices on as the device's callback does, so frames taken here are not heard
// there.
void Audio::listen(float* out, int frames) { withMixer([&](Mixer& m) { m.mix(out, frames); }); }
int Audio::sampleRate() {
  return withMixer([](Mixer& m) { return m.sampleRate(); });
}

void Audio::reset() {
  std::lock_guard<std::mutex> l(g_lock);
  // Keeps the rate an open device settled on; volume, machines and their ids start over.
  g_mixer = Mixer(g_mixer.sampleRate());
  if (g_makeTune) g_mixer.setTune(g_makeTune());
}

bool Audio::openDevice() {
  if (g_device) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logInfo(std::string("no sound device, playing silently: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // ~10 ms: the engine note answers the throttle without lag
  want.callback = callback;
  // Only the rate may differ from what was asked, since the callback counts on stereo floats.
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!g_device) {
    logInfo(std::string("no sound device, playing silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device opens paused, so the mixer has the real rate before the first callback; at a wrong
  // one pitch and timing would shift.
  withMixer([&](Mixer& m) { m.setSampleRate(have.freq); });
  SDL_PauseAudioDevice(g_device, 0);
  return true;
}

void Audio::closeDevice() {
  if (!g_device) return;
  // Called without g_lock: closing waits for the device's thread, which may itself be waiting for
  // that lock in the callback.
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::deviceOpen() { return g_device != 0; }

}  // namespace eng
