// The synthesised sound, mixed headless into buffers, and played through SDL's dummy device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/audio.h"

using namespace eng;

namespace {

std::vector<float> render(Mixer& m, float seconds) {
  std::vector<float> out(size_t(seconds * float(m.sampleRate())) * 2);
  m.mix(out.data(), int(out.size() / 2));
  return out;
}
float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return float(std::sqrt(sum / double(s.size())));
}
// The strongest repeat between 25 and 400 Hz, by autocorrelation of the left channel.
float pitch(const std::vector<float>& s, int rate) {
  int frames = int(s.size() / 2), best = 0;
  double bestScore = -1;
  for (int lag = rate / 400; lag <= rate / 25; ++lag) {
    double c = 0;
    for (int i = 0; i + lag < frames; i += 2) c += double(s[size_t(i) * 2]) * s[size_t(i + lag) * 2];
    if (c > bestScore) bestScore = c, best = lag;
  }
  return float(rate) / float(best);
}

TEST(MixerTest, VolumeZeroSilencesEverythingAtOnce) {
  Mixer m;
  m.setEngineRunning(true);
  m.setEngine(0.8f, 1);
  m.setReverseBeeper(true);
  m.playImpact(1);
  m.playClick();
  render(m, 0.2f);
  m.setVolume(0);
  m.playImpact(1);
  for (float v : render(m, 0.1f)) ASSERT_EQ(v, 0.0f);
  m.setVolume(1);
  EXPECT_GT(rms(render(m, 0.1f)), 0.01f);
}

TEST(MixerTest, EngineNoteRisesWithRpmAndGrowsWithLoad) {
  auto sample = [](float rpm, float load) {
    Mixer m;
    m.setEngineRunning(true);
    m.setEngine(rpm, load);
    render(m, 1.0f);  // settle: the note glides to its target
    return render(m, 0.5f);
  };
  std::vector<float> idle = sample(0.1f, 0.1f), revving = sample(0.9f, 0.1f), loaded = sample(0.1f, 1);
  EXPECT_GT(pitch(revving, 48000), pitch(idle, 48000) * 2);
  EXPECT_GT(rms(loaded), rms(idle) * 1.3f);
  Mixer off;
  for (float v : render(off, 0.1f)) ASSERT_EQ(v, 0.0f);  // not running: silent
}

TEST(MixerTest, OneShotsFadeOutAndTheBeeperBeepsHalfTheTime) {
  Mixer m;
  m.playClick();
  m.playImpact(0.5f);
  EXPECT_EQ(m.activeSounds(), 2);
  render(m, 1.0f);
  EXPECT_EQ(m.activeSounds(), 0);
  m.setReverseBeeper(true);
  std::vector<float> s = render(m, 1.8f);
  int loud = 0, frames = int(s.size() / 2), window = m.sampleRate() / 100;
  for (int w = 0; w + window <= frames; w += window) {
    float peak = 0;
    for (int i = w; i < w + window; ++i) peak = std::max(peak, std::fabs(s[size_t(i) * 2]));
    loud += peak > 0.05f;
  }
  EXPECT_NEAR(float(loud) / float(frames / window), 0.5f, 0.06f);
}

TEST(MixerTest, ManySoundsAtOnceStayWithinRange) {
  Mixer m;
  m.setEngineRunning(true);
  m.setEngine(1, 1);
  for (int i = 0; i < 40; ++i) m.playImpact(1);
  EXPECT_LE(m.activeSounds(), 16);
  for (float v : render(m, 0.3f)) ASSERT_LE(std::fabs(v), 1.0f);
}

TEST(AudioTest, WorksWithoutADevice) {
  Audio::reset();
  ASSERT_FALSE(Audio::deviceOpen());
  Audio::setVolume(0.4f);
  Audio::setEngineRunning(true);
  Audio::setEngine(0.5f, 0.5f);
  Audio::playClick();
  Audio::setReverseBeeper(true);
  EXPECT_FLOAT_EQ(Audio::volume(), 0.4f);
  Audio::reset();
  EXPECT_FLOAT_EQ(Audio::volume(), 1);
}

// The device mixes the run's sounds on a thread of its own while the game keeps changing them
// (SDL's dummy driver stands in for a sound card; a thread-sanitizer build checks the locking).
TEST(AudioTest, TheDeviceMixesTheRunsSoundsOnItsOwnThread) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  std::string previous = was ? was : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::reset();
  ASSERT_TRUE(Audio::openDevice());
  EXPECT_TRUE(Audio::openDevice()) << "opening again keeps the one device";
  EXPECT_TRUE(Audio::deviceOpen());
  Audio::setEngineRunning(true);
  for (int i = 0; i < 400; ++i) {
    Audio::setEngine(float(i % 10) / 10, 0.5f);
    Audio::setReverseBeeper(i % 3 == 0);
    Audio::setVolume(i % 2 ? 1.0f : 0.5f);
    if (i % 8 == 0) Audio::playImpact(0.3f);
    Audio::playClick();
  }
  EXPECT_GT(Audio::activeSounds(), 0);
  // The one-shots fade out only as the device plays them.
  for (int i = 0; i < 1000 && Audio::activeSounds() > 0; ++i) SDL_Delay(5);
  EXPECT_EQ(Audio::activeSounds(), 0);

  Audio::closeDevice();
  EXPECT_FALSE(Audio::deviceOpen());
  Audio::playClick();
  EXPECT_EQ(Audio::activeSounds(), 1);
  ASSERT_TRUE(Audio::openDevice()) << "a closed device opens again";
  for (int i = 0; i < 1000 && Audio::activeSounds() > 0; ++i) SDL_Delay(5);
  EXPECT_EQ(Audio::activeSounds(), 0);
  Audio::closeDevice();
  Audio::reset();
  if (was)
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
