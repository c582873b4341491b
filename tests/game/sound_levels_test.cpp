// The game's sound as a sound engineer measures it: a headless run writes what it mixes to a WAV
// file (--sound-out) and ffmpeg's EBU R128 meter reads its loudness and true peak; the switch in
// the menus silences every sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program.h"

namespace {

namespace fs = std::filesystem;

// The left and right samples of a float WAV file as the game writes it; empty if unreadable.
std::vector<float> wavSamples(const fs::path& path) {
  std::string bytes = test::readFile(path);
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (bytes.compare(at, 4, "data") == 0) {
      std::vector<float> out(std::min<size_t>(size, bytes.size() - at - 8) / sizeof(float));
      std::memcpy(out.data(), bytes.data() + at + 8, out.size() * sizeof(float));
      return out;
    }
    at += 8 + size + (size & 1);
  }
  return {};
}

struct Loudness {
  double integrated = 0;  // LUFS
  double truePeak = 0;    // dBFS
  bool read = false;
};

// The number after `label` and its blanks in `text` ("-inf" as -1000); false without one. (No
// <regex>: GCC 12 warns inside it in the sanitizer build.)
bool numberAfter(const std::string& text, const char* label, double* out) {
  size_t at = text.find(label);
  if (at == std::string::npos) return false;
  const char* s = text.c_str() + at + std::strlen(label);
  while (*s == ' ') ++s;
  if (std::strncmp(s, "-inf", 4) == 0) return *out = -1000, true;
  char* end = nullptr;
  *out = std::strtod(s, &end);
  return end != s;
}

// What ffmpeg's ebur128 filter sums up for a whole file.
Loudness measure(const fs::path& wav) {
  test::ProgramResult r =
      test::runShell("ffmpeg -nostats -hide_banner -i " + wav.string() + " -af ebur128=peak=true -f null -");
  std::string text = r.err;
  size_t summary = text.find("Summary:");
  if (summary == std::string::npos) return {};
  text = text.substr(summary);
  Loudness out;
  if (!numberAfter(text, "I:", &out.integrated) || !numberAfter(text, "Peak:", &out.truePeak)) return {};
  out.read = true;
  return out;
}

// A headless run from `prefsJson` (empty: a fresh install) with `args`, its sound written to a file.
fs::path soundOf(const std::string& name, const std::string& args, const std::string& prefsJson = "") {
  fs::path dir = test::freshFolder("sound-" + name);
  if (!prefsJson.empty()) std::ofstream(dir / "prefs.json") << prefsJson;
  fs::path wav = dir / "sound.wav";
  test::ProgramResult r =
      test::runGame("--headless --prefs " + dir.string() + " " + args + " --sound-out " + wav.string());
  EXPECT_EQ(r.status, 0) << r.err;
  return wav;
}

// The drive of a level near the -16 LUFS that players' phones are set up for, never louder
// than -1 dBFS at a true peak (so no encoder or speaker clips it).
TEST(SoundLevels, ALevelsDriveIsNearMinus16LufsWithTruePeaksUnderMinus1) {
  ASSERT_EQ(test::runShell("ffmpeg -version").status, 0) << "ffmpeg is missing: scripts/setup installs it";
  for (int level : {1, 4, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    fs::path wav =
        soundOf("level" + std::to_string(level), "--level " + std::to_string(level) + " --autopilot --frames 2400");
    Loudness l = measure(wav);
    ASSERT_TRUE(l.read) << "ffmpeg did not measure " << wav;
    EXPECT_NEAR(l.integrated, -16, 2.5);
    EXPECT_LT(l.truePeak, -1.0);
  }
}

TEST(SoundLevels, TheSoundSwitchedOffIsSilenceFromTheFirstSample) {
  const std::string off = R"({"format":1,"int":{"OneTimeSoundCheck":1,"CurrentLevel":1},"text":{"Sound":"Off"}})";
  struct Case {
    const char* name;
    std::string args;
  };
  for (const Case& c : {Case{"menus", "--frames 900"}, Case{"level", "--level 1 --autopilot --frames 900"}}) {
    SCOPED_TRACE(c.name);
    std::vector<float> samples = wavSamples(soundOf(std::string("off-") + c.name, c.args, off));
    ASSERT_EQ(samples.size(), 2u * 48000 * 15) << "15 s of stereo at 48 kHz";
    size_t loud = 0;
    for (float v : samples) loud += v != 0;
    EXPECT_EQ(loud, 0u);
  }
  // The same runs with the sound on are not silent: the menus' music, the truck.
  for (const Case& c : {Case{"menus", "--frames 900"}, Case{"level", "--level 1 --autopilot --frames 900"}}) {
    std::vector<float> samples = wavSamples(soundOf(std::string("on-") + c.name, c.args));
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f) << c.name;
  }
}

// The strongest note from 15 to 90 Hz, where the diesels' firing notes are, in a run's sound after
// its first two seconds: the stereo mixed to mono and averaged down to 1 kHz, then scanned in
// quarter hertz steps under a Hann window. 0 for silence.
float strongestLowNote(const std::vector<float>& stereo) {
  constexpr size_t kRate = 1000, kBlock = 2 * 48000 / kRate;
  std::vector<double> mono;
  for (size_t at = 2 * 48000 * 2; at + kBlock <= stereo.size(); at += kBlock) {
    double sum = 0;
    for (size_t k = 0; k < kBlock; ++k) sum += stereo[at + k];
    mono.push_back(sum / kBlock);
  }
  float note = 0;
  double strongest = 1e-9;
  for (float hz = 15; hz <= 90; hz += 0.25f) {
    // Goertzel: the power of the one frequency.
    double c = 2 * std::cos(2 * M_PI * hz / kRate), s1 = 0, s2 = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
      double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(mono.size() - 1));
      double s0 = mono[i] * hann + c * s1 - s2;
      s2 = s1, s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    if (power > strongest) strongest = power, note = hz;
  }
  return note;
}

// Every machine a player drives idles on a note of its own, loud enough to be heard, while the
// level waits behind its help: no two share the dump truck's voice or each other's.
TEST(SoundLevels, EachDrivenMachineIdlesOnItsOwnNote) {
  struct Case {
    const char* machine;
    int level;
  };
  const Case cases[] = {{"dump truck", 1}, {"dozer", 6}, {"pipe truck", 12}, {"container truck", 14}};
  std::vector<float> notes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    std::vector<float> samples =
        wavSamples(soundOf("idle" + std::to_string(c.level), "--level " + std::to_string(c.level) + " --frames 600"));
    ASSERT_EQ(samples.size(), 2u * 48000 * 10);
    double sum = 0;
    for (size_t i = 2 * 48000 * 2; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
    EXPECT_GT(std::sqrt(sum / double(samples.size() - 2 * 48000 * 2)), 0.01) << "its engine is heard";
    float note = strongestLowNote(samples);
    for (size_t i = 0; i < notes.size(); ++i)
      EXPECT_GT(std::fabs(note - notes[i]), 2)
          << "the same note as the " << cases[i].machine << "'s, " << note << " Hz";
    notes.push_back(note);
  }
}

}  // namespace
