// The synthesised sound, mixed headless into buffers, and played through SDL's dummy device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/core/run_static.h"
#include "src/level/machine_table.h"
#include "src/menus/menu_loop.h"

using namespace eng;

namespace {

// The buffer is interleaved stereo, two floats to a frame: 0.1 s at 48000 Hz is 4800 frames and
// 9600 floats. Each call goes on from where the last one stopped, so a call whose result is
// dropped simply moves the mixer's time forward.
std::vector<float> render(Mixer& m, float seconds) {
  std::vector<float> out(size_t(seconds * float(m.sampleRate())) * 2);
  m.mix(out.data(), int(out.size() / 2));
  return out;
}
// Takes both channels together. The buffer must not be empty, since the sum is divided by its
// size.
float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return float(std::sqrt(sum / double(s.size())));
}
// The share of the sound's energy above a few kHz: rms of the sample-to-sample change over rms.
float brightness(const std::vector<float>& s) {
  double diff = 0;
  // Samples two apart belong to the same channel. For a steady sine the final ratio is about 2
  // sin(pi f / rate), so at 48000 Hz a 1000 Hz tone gives 0.13 and an 8000 Hz tone gives 1.
  for (size_t i = 2; i < s.size(); i += 2) diff += double(s[i] - s[i - 2]) * (s[i] - s[i - 2]);
  // The floor keeps a silent buffer from dividing by zero.
  return float(std::sqrt(diff / double(s.size() / 2))) / std::max(rms(s), 1e-9f);
}
// The strongest repeat between `lowHz` and `highHz`, by autocorrelation of the left channel.
float pitch(const std::vector<float>& s, int rate, float lowHz = 25, float highHz = 400) {
  int frames = int(s.size() / 2), best = 0;
  // Starting below zero lets silence, which scores 0 at every lag, pick the first lag instead of
  // leaving best at 0 for the division below.
  double bestScore = -1;
  // A high note has a short period, so highHz sets the first lag: at 48000 Hz the default range
  // runs from lag 120 (400 Hz) to lag 1920 (25 Hz).
  for (int lag = int(float(rate) / highHz); lag <= int(float(rate) / lowHz); ++lag) {
    double c = 0;
    // Every second frame is enough for the score and halves the work.
    for (int i = 0; i + lag < frames; i += 2) c += double(s[size_t(i) * 2]) * s[size_t(i + lag) * 2];
    if (c > bestScore) bestScore = c, best = lag;
  }
  // Lags are whole frames, so high notes are read coarsely: near 880 Hz at a rate of 48000 the
  // nearest answers are 873 (lag 55) and 889 (lag 54). The tolerances in the tests have to allow
  // for this.
  return float(rate) / float(best);
}

MachineState quiet() { return {.running = false}; }

TEST(MixerTest, VolumeZeroSilencesEverythingWithinTenMilliseconds) {
  Mixer m;
  int truck = m.addMachine(machineRow(Machine::DumpTruck).tone);
  m.setMachine(truck, {.rpm = 0.8f, .load = 1, .tyreSpeed = 0.7f, .hydraulic = 1, .reversing = true});
  m.setTune(makeMenuLoop());
  m.setMusic(true);
  m.playImpact(1);
  m.playClick();
  m.playHorn();
  render(m, 0.2f);
  m.setVolume(0);
  // An impact started after the volume went to 0 has to be silent as well.
  m.playImpact(1);
  render(m, 0.01f);  // the volume's ramp: no click
  for (float v : render(m, 0.1f)) ASSERT_EQ(v, 0.0f);
  m.setVolume(1);
  // Muting stops nothing: the machine and the tune are still going and are heard once the volume
  // is back.
  EXPECT_GT(rms(render(m, 0.1f)), 0.01f);
}

TEST(MixerTest, EngineNoteRisesWithRpmAndGrowsWithLoadForEveryMachine) {
  auto sample = [](const MachineTone& tone, float rpm, float load) {
    Mixer m;
    m.setMachine(m.addMachine(tone), {.rpm = rpm, .load = load});
    render(m, 1.0f);  // settle: the note glides to its target
    return render(m, 0.5f);
  };
  for (const MachineTone& tone :
       {machineRow(Machine::DumpTruck).tone, machineRow(Machine::Roller).tone, machineRow(Machine::Dozer).tone,
        machineRow(Machine::AsphaltPaver).tone, machineRow(Machine::ConcreteTruck).tone,
        machineRow(Machine::ContainerTruck).tone, site_tones::excavator(), site_tones::crane(), site_tones::car()}) {
    std::vector<float> idle = sample(tone, 0.1f, 0.1f), revving = sample(tone, 0.9f, 0.1f), loaded = sample(tone, 0.1f, 1);
    // The tone's topHz is printed only to tell which machine failed.
    EXPECT_GT(pitch(revving, 48000), pitch(idle, 48000) * 2) << tone.topHz;
    EXPECT_GT(rms(loaded), rms(idle) * 1.3f) << tone.topHz;
  }
  EXPECT_GT(pitch(sample(site_tones::car(), 1, 0.5f), 48000),
            pitch(sample(machineRow(Machine::Dozer).tone, 1, 0.5f), 48000) * 1.5f)
      << "a car revs higher than a dozer";
  Mixer off;
  off.setMachine(off.addMachine(machineRow(Machine::DumpTruck).tone), quiet());
  render(off, 0.5f);
  // Exact zero, not merely quiet: a machine that is off must add nothing to the mix.
  for (float v : render(off, 0.1f)) ASSERT_EQ(v, 0.0f) << "engine off, not rolling: silent";
}

TEST(MixerTest, TyresRoarWithSpeedAndCrunchOnGravel) {
  // With the engine off, the tyres are the only thing heard, so loudness and brightness are theirs
  // alone.
  auto tyres = [](float speed, float gravel) {
    Mixer m;
    m.setMachine(m.addMachine(machineRow(Machine::DumpTruck).tone),
                 {.running = false, .tyreSpeed = speed, .gravel = gravel});
    render(m, 0.8f);
    return render(m, 0.5f);
  };
  std::vector<float> slowGravel = tyres(0.2f, 1), fastGravel = tyres(0.9f, 1), fastAsphalt = tyres(0.9f, 0);
  EXPECT_GT(rms(fastGravel), rms(slowGravel) * 2);
  EXPECT_GT(brightness(fastGravel), brightness(fastAsphalt) * 2) << "stones crackle; asphalt only roars";
  EXPECT_GT(rms(fastAsphalt), 0.005f);
}

TEST(MixerTest, HydraulicsWhineOnlyWhileWorkingAndHigherUnderLoad) {
  auto whine = [](float work) {
    Mixer m;
    m.setMachine(m.addMachine(site_tones::excavator()), {.running = false, .hydraulic = work});
    render(m, 0.6f);
    return render(m, 0.4f);
  };
  for (float v : whine(0)) ASSERT_EQ(v, 0.0f);
  std::vector<float> light = whine(0.3f), hard = whine(1);
  EXPECT_GT(rms(light), 0.01f);
  // The range of 200 to 900 Hz holds both whines and leaves out the default search's low lags.
  EXPECT_GT(pitch(hard, 48000, 200, 900), pitch(light, 48000, 200, 900) * 1.1f);
  // The expected note is 440 * (0.9 + 0.35 * work): 442.2 Hz at 0.3. At full work the same formula
  // gives 550 Hz, a ratio of 1.24, which clears the 1.1 asked for above.
  EXPECT_NEAR(pitch(light, 48000, 200, 900), 440 * (0.9f + 0.35f * 0.3f), 25);
}

TEST(MixerTest, TheBeeperBeepsHalfTheTimeInReverseAndNotOnACar) {
  auto beeps = [](const MachineTone& tone) {
    Mixer m;
    m.setMachine(m.addMachine(tone), {.running = false, .reversing = true});
    std::vector<float> s = render(m, 1.8f);
    // A window is 10 ms, 480 frames at 48000 Hz, so 1.8 s makes 180 windows. The tolerance below
    // then accepts 80 to 100 loud ones.
    int loud = 0, frames = int(s.size() / 2), window = m.sampleRate() / 100;
    for (int w = 0; w + window <= frames; w += window) {
      float peak = 0;
      // The peak of the left channel decides whether the beeper sounds in this window.
      for (int i = w; i < w + window; ++i) peak = std::max(peak, std::fabs(s[size_t(i) * 2]));
      loud += peak > 0.05f;
    }
    return float(loud) / float(frames / window);
  };
  EXPECT_NEAR(beeps(machineRow(Machine::DumpTruck).tone), 0.5f, 0.06f);
  EXPECT_EQ(beeps(site_tones::car()), 0.0f);
}

TEST(MixerTest, ARemovedMachineFadesOutAndGoes) {
  Mixer m;
  int a = m.addMachine(machineRow(Machine::Dozer).tone), b = m.addMachine(site_tones::crane());
  EXPECT_NE(a, b);
  m.setMachine(a, {.rpm = 0.5f, .load = 0.5f});
  render(m, 0.5f);
  m.removeMachine(a);
  m.setMachine(a, {.rpm = 1, .load = 1});  // too late: it is going
  EXPECT_GT(rms(render(m, 0.05f)), 0.005f) << "fades, no click";
  render(m, 2);
  // The removed machine is counted until its fade is over; what remains is b, which counts
  // although it has not been given a state yet.
  EXPECT_EQ(m.machineCount(), 1);
  m.setMachine(b, quiet());
  render(m, 1);
  EXPECT_LT(rms(render(m, 0.1f)), 1e-4f);
}

TEST(MixerTest, OneShotsFadeOutAndTheHornIsADeepBlastOfThreeSeconds) {
  Mixer m;
  m.playClick();
  m.playImpact(0.5f);
  // One-shots count from the moment they are played, before anything is mixed.
  EXPECT_EQ(m.activeSounds(), 2);
  render(m, 1.0f);
  EXPECT_EQ(m.activeSounds(), 0);
  m.playHorn();
  std::vector<float> blast = render(m, 1.5f);
  EXPECT_GT(rms(blast), 0.1f);
  EXPECT_NEAR(pitch(blast, 48000, 30, 400), 65, 4);
  render(m, 1.0f);
  // 2.5 s into the horn it still sounds; the next 0.7 s takes it to 3.2 s, past its end.
  EXPECT_EQ(m.activeSounds(), 1);
  render(m, 0.7f);
  EXPECT_EQ(m.activeSounds(), 0);
}

TEST(MixerTest, TheChimeRingsHighThenHigherAndDiesWithinASecond) {
  Mixer m;
  m.playChime();
  // Short enough to end before the second note starts.
  std::vector<float> first = render(m, 0.12f);
  EXPECT_GT(rms(first), 0.03f);
  EXPECT_NEAR(pitch(first, 48000, 500, 1200), 659, 30) << "the first note alone";
  // Skips the changeover, so the next buffer covers 0.22 s to 0.52 s.
  render(m, 0.1f);
  std::vector<float> second = render(m, 0.3f);
  // The search starts at 750 Hz to keep the first note's 659 Hz out of it.
  EXPECT_NEAR(pitch(second, 48000, 750, 1200), 880, 40) << "the second note, higher";
  render(m, 0.6f);
  // By now 1.12 s have been mixed since the chime was played.
  EXPECT_EQ(m.activeSounds(), 0);
}

TEST(MixerTest, TheMenuLoopRepeatsFadesOutAndStartsAgainFromTheTop) {
  Mixer m;
  m.setTune(makeMenuLoop());
  // Giving the mixer a tune does not start it; setMusic does.
  for (float v : render(m, 0.2f)) ASSERT_EQ(v, 0.0f);
  m.setMusic(true);
  std::vector<float> first = render(m, MenuLoop::kLength), second = render(m, MenuLoop::kLength);
  EXPECT_GT(rms(first), 0.03f);
  // The two buffers follow each other without a gap. The five percent leaves room for the fade-in,
  // which only the first pass has.
  EXPECT_NEAR(rms(second), rms(first), rms(first) * 0.05f) << "the same loop again";
  EXPECT_GT(MenuLoop::kLength, 6);
  EXPECT_LT(MenuLoop::kLength, 12);
  m.setMusic(false);
  EXPECT_GT(rms(render(m, 0.1f)), 0.01f) << "fades, does not stop dead";
  render(m, 2.5f);
  for (float v : render(m, 0.1f)) ASSERT_EQ(v, 0.0f);
  m.setMusic(true);
  std::vector<float> again = render(m, MenuLoop::kLength);
  // Compared with the first pass because both begin at the top with a fade-in.
  EXPECT_NEAR(rms(again), rms(first), rms(first) * 0.05f);
}

// The table sine the voices use is std::sin to within a hundred decibels, over several turns
// either side of zero, at the table's own steps and between them; the limit is tanh as closely.
TEST(SynthTest, TheTableSineAndLimitAreSinAndTanhToAHundredDecibels) {
  float worst = 0;
  for (int i = -300000; i <= 300000; ++i) {
    // Covers three turns either side of zero in steps of 1/100000 turn; the small offset moves the
    // samples off the round values, where a table would be exact.
    float turns = float(i) / 100000.0f + 0.0000037f;
    // The reference is worked out in double, so that its own rounding does not count against the
    // table.
    worst = std::max(worst, std::fabs(synth::sine(turns) - float(std::sin(double(turns) * 2 * 3.14159265358979))));
  }
  // 2e-6 is about 114 decibels below full scale, inside the promised hundred, which would be 1e-5.
  EXPECT_LT(worst, 2e-6f);
  EXPECT_EQ(synth::sine(0), 0.0f);
  EXPECT_NEAR(synth::sine(0.25f), 1.0f, 1e-6f);
  EXPECT_NEAR(synth::sine(-0.25f), -1.0f, 1e-6f);
  float worstLimit = 0;
  for (int i = -20000; i <= 20000; ++i) {
    // From -20 to 20, far into the flat ends where tanh is 1 to float precision.
    float x = float(i) / 1000.0f + 0.00037f;
    worstLimit = std::max(worstLimit, std::fabs(synth::softLimit(x) - std::tanh(x)));
  }
  EXPECT_LT(worstLimit, 1e-5f) << "the mix's soft limit is tanh";
}

// Every machine at work sounds as it does with std::sin and std::tanh in place of the tables:
// loudness, brightness and engine pitch within a hair of the values measured that way.
TEST(MixerTest, EveryMachineKeepsItsSoundOnTheCheapOscillators) {
  struct Case {
    MachineTone tone;
    float rms, brightness, pitch;
  };
  // Measured values, tied to the state set in the loop and to the helpers above. The pitches are
  // whole lags at 48000 Hz: 75.000 is lag 640, and the car's 25.065 is lag 1915, just inside the
  // longest lag searched, 1920. A deliberate change to a voice, or to how a helper measures, needs
  // new numbers here.
  const Case cases[] = {
      {machineRow(Machine::DumpTruck).tone, 0.211597f, 0.362386f, 45.627f},
      {machineRow(Machine::Roller).tone, 0.210737f, 0.369573f, 65.663f},
      {machineRow(Machine::Dozer).tone, 0.265350f, 0.394012f, 69.971f},
      {machineRow(Machine::AsphaltPaver).tone, 0.201553f, 0.358259f, 38.898f},
      {machineRow(Machine::ConcreteTruck).tone, 0.227645f, 0.364680f, 87.591f},
      {machineRow(Machine::ContainerTruck).tone, 0.225402f, 0.357232f, 41.995f},
      {site_tones::excavator(), 0.208639f, 0.369465f, 75.000f},
      {site_tones::crane(), 0.177688f, 0.337822f, 80.808f},
      {site_tones::car(), 0.072539f, 0.434033f, 25.065f},
  };
  for (const Case& c : cases) {
    Mixer m;
    m.setMachine(m.addMachine(c.tone),
                 {.rpm = 0.6f, .load = 0.7f, .tyreSpeed = 0.4f, .hydraulic = 0.5f, .reversing = true});
    render(m, 1.0f);
    std::vector<float> s = render(m, 1.0f);
    // The tolerance is one percent of each value, so the quiet car is held as tightly as the loud
    // dozer.
    EXPECT_NEAR(rms(s), c.rms, c.rms * 0.01f) << c.tone.idleHz;
    EXPECT_NEAR(brightness(s), c.brightness, c.brightness * 0.01f) << c.tone.idleHz;
    EXPECT_NEAR(pitch(s, 48000), c.pitch, c.pitch * 0.01f) << c.tone.idleHz;
  }
}

TEST(MixerTest, ManySoundsAtOnceStayWithinRange) {
  Mixer m;
  for (int i = 0; i < 6; ++i)
    m.setMachine(m.addMachine(machineRow(Machine::Dozer).tone), {.rpm = 1, .load = 1, .tyreSpeed = 1, .hydraulic = 1});
  m.setTune(makeMenuLoop());
  m.setMusic(true);
  for (int i = 0; i < 40; ++i) m.playImpact(1);
  // Forty impacts are asked for, but the mixer keeps at most 16 one-shots at a time.
  EXPECT_LE(m.activeSounds(), 16);
  for (float v : render(m, 0.3f)) ASSERT_LE(std::fabs(v), 1.0f);
}

// The engine has no tune of its own: the game gives one, screens that give the same keep it
// playing from where it is, and a new run starts it again from the top, stopped.
TEST(AudioTest, TheTuneIsTheGamesAndTheSameTuneGoesOnAcrossScreens) {
  Mixer bare;
  // Without a tune there is nothing to start, so the request leaves music off.
  bare.setMusic(true);
  EXPECT_FALSE(bare.music());
  for (float v : render(bare, 0.1f)) ASSERT_EQ(v, 0.0f);

  // Audio is one shared object for the whole process, so each test resets it first rather than
  // inherit sounds, volume or a device from the test before.
  Audio::reset();
  Audio::setTune(makeMenuLoop);
  Audio::setMusic(true);
  std::vector<float> heard(2 * 48000);
  // The count is in frames, half the number of floats in the buffer. This second carries the tune
  // past its fade-in, which the loudness check below relies on.
  Audio::listen(heard.data(), 48000);
  Audio::setTune(makeMenuLoop);  // the next screen
  EXPECT_TRUE(Audio::music()) << "the same tune is not replaced";
  std::vector<float> next(2 * 4800);
  Audio::listen(next.data(), 4800);
  EXPECT_GT(rms(next), 0.05f) << "it plays on at full volume, with no new fade-in";
  resetRunStatics();
  EXPECT_FALSE(Audio::music()) << "a new run's tune starts stopped";
  Audio::setMusic(true);
  std::vector<float> first(2 * 480);
  // Only 10 ms, so the buffer lies within the fade-in.
  Audio::listen(first.data(), 480);
  EXPECT_LT(rms(first), 0.02f) << "and fades in from the top";
}

TEST(AudioTest, WorksWithoutADeviceAndANewRunStartsFresh) {
  Audio::reset();
  ASSERT_FALSE(Audio::deviceOpen());
  Audio::setVolume(0.4f);
  int id = Audio::addMachine(machineRow(Machine::DumpTruck).tone);
  Audio::setMachine(id, {.rpm = 0.5f, .load = 0.5f});
  Audio::playClick();
  Audio::setTune(makeMenuLoop);
  Audio::setMusic(true);
  EXPECT_FLOAT_EQ(Audio::volume(), 0.4f);
  std::vector<float> heard(9600);
  // Mixes straight into the buffer, which is how the sound can be checked with no device open.
  Audio::listen(heard.data(), 4800);
  EXPECT_GT(rms(heard), 0.005f);
  resetRunStatics();  // what a new run does
  EXPECT_FLOAT_EQ(Audio::volume(), 1);
  EXPECT_EQ(Audio::machineCount(), 0);
  EXPECT_FALSE(Audio::music());
}

// Scoped SDL_AUDIODRIVER.
struct AudioDriver {
  explicit AudioDriver(const char* name) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Kept apart from the text so that a variable that was unset is removed again at the end, not
    // set to an empty string.
    had = was != nullptr;
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    previous = was ? was : "";
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  // A destructor also runs when a failed ASSERT leaves the test early, so later tests still get
  // the driver they had.
  ~AudioDriver() {
    if (had)
      setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  bool had;
  std::string previous;
};

TEST(AudioTest, NoSoundDeviceIsALoggedFactNotAnError) {
  AudioDriver none("no-such-driver");
  // Has to exist before openDevice, whose log lines it collects.
  LogCapture log;
  Audio::reset();
  EXPECT_FALSE(Audio::openDevice());
  EXPECT_FALSE(Audio::deviceOpen());
  EXPECT_TRUE(log.hasPart("no sound device, playing silently"));
  for (const LogLine& l : log.lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
  Audio::playClick();
  // With no device nothing is mixed, so the click stays counted.
  EXPECT_EQ(Audio::activeSounds(), 1) << "the game goes on";
}

// The device mixes the run's sounds on a thread of its own while the game keeps changing them
// (SDL's dummy driver stands in for a sound card; a thread-sanitizer build checks the locking).
TEST(AudioTest, TheDeviceMixesTheRunsSoundsOnItsOwnThread) {
  AudioDriver dummy("dummy");
  Audio::reset();
  ASSERT_TRUE(Audio::openDevice());
  EXPECT_TRUE(Audio::openDevice()) << "opening again keeps the one device";
  EXPECT_TRUE(Audio::deviceOpen());
  int id = Audio::addMachine(machineRow(Machine::DumpTruck).tone);
  Audio::setTune(makeMenuLoop);
  for (int i = 0; i < 400; ++i) {
    // The different cycles of 10, 3, 2 and 5 steps make the settings change in many combinations
    // while the device's thread is mixing.
    Audio::setMachine(id, {.rpm = float(i % 10) / 10, .load = 0.5f, .reversing = i % 3 == 0});
    Audio::setVolume(i % 2 ? 1.0f : 0.5f);
    Audio::setMusic(i % 5 != 0);
    if (i % 8 == 0) Audio::playImpact(0.3f);
    // Happens at i = 0 and then every 50 steps, eight times in all. The id has to be replaced at
    // once, because a removed machine no longer takes changes.
    if (i % 50 == 0) Audio::removeMachine(id), id = Audio::addMachine(machineRow(Machine::Dozer).tone);
    Audio::playClick();
  }
  EXPECT_GT(Audio::activeSounds(), 0);
  // The one-shots fade out only as the device plays them.
  for (int i = 0; i < 1000 && Audio::activeSounds() > 0; ++i) SDL_Delay(5);
  // The wait above is bounded at 1000 delays of 5 ms, about 5 s, so a device that never plays
  // fails here instead of hanging the test.
  EXPECT_EQ(Audio::activeSounds(), 0);

  Audio::closeDevice();
  EXPECT_FALSE(Audio::deviceOpen());
  Audio::playClick();
  // Nothing takes the sound forward while the device is closed; the click waits and is played out
  // after the reopening below.
  EXPECT_EQ(Audio::activeSounds(), 1);
  ASSERT_TRUE(Audio::openDevice()) << "a closed device opens again";
  for (int i = 0; i < 1000 && Audio::activeSounds() > 0; ++i) SDL_Delay(5);
  EXPECT_EQ(Audio::activeSounds(), 0);
  // Closed before the reset, so the device is no longer playing when the shared state is put back
  // for the next test.
  Audio::closeDevice();
  Audio::reset();
}

}  // namespace
