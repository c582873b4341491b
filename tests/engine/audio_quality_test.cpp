// What a sound engineer would check of the mix: no clicks where sounds start, stop and loop, and
// each machine of the site with a voice of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "src/level/machine_table.h"
#include "src/menus/menu_loop.h"

using namespace eng;

namespace {

// The left channel of `seconds` of the mix.
std::vector<float> renderMono(Mixer& m, float seconds) {
  std::vector<float> stereo(size_t(seconds * float(m.sampleRate())) * 2);
  m.mix(stereo.data(), int(stereo.size() / 2));
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i];
  return out;
}

// The largest sample-to-sample step in [from, to).
float largestStep(const std::vector<float>& s, size_t from, size_t to) {
  float most = 0;
  for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i)
    most = std::max(most, std::fabs(s[i] - s[i - 1]));
  return most;
}

struct Event {
  const char* name;
  std::function<void(Mixer&)> before;  // the sound as it stands before the event
  std::function<void(Mixer&)> event;
};

// How much steeper the mix gets in the 5 ms after an event than the sound is anywhere in the
// 200 ms before it and in the 200 ms after those 5 ms: a click is a step far beyond the signal's
// own slope.
struct Steepness {
  float atEvent, own;
};
Steepness steepnessAround(const Event& e) {
  Mixer m;
  e.before(m);
  std::vector<float> lead = renderMono(m, 0.6f);  // settled
  e.event(m);
  std::vector<float> after = renderMono(m, 0.3f);
  const size_t ms = size_t(m.sampleRate() / 1000);
  std::vector<float> all = lead;
  all.insert(all.end(), after.begin(), after.end());
  size_t at = lead.size();
  float own = std::max(largestStep(all, at - 200 * ms, at), largestStep(all, at + 5 * ms, at + 205 * ms));
  return {largestStep(all, at, at + 5 * ms), own};
}

MachineState idling() { return {.rpm = 0.1f, .load = 0.1f}; }
MachineState beeping() { return {.running = false, .reversing = true}; }
void truck(Mixer& m, const MachineState& s) { m.setMachine(m.addMachine(machineRow(Machine::DumpTruck).tone), s); }
void horn(Mixer& m) { m.playHorn(); }

// Every place a sound starts, stops or changes: in the 5 ms after it the mix is never much steeper
// than the sound is on its own (a cut tone steps by its whole amplitude at once, dozens of times
// its own slope).
TEST(MixQuality, NoClicksWhereSoundsStartStopOrTheVolumeChanges) {
  const std::vector<Event> events = {
      {"a machine starts", [](Mixer&) {}, [](Mixer& m) { truck(m, idling()); }},
      {"a machine is removed", [](Mixer& m) { truck(m, idling()); }, [](Mixer& m) { m.removeMachine(1); }},
      {"the engine stops", [](Mixer& m) { truck(m, idling()); }, [](Mixer& m) { m.setMachine(1, {.running = false}); }},
      {"the beeper starts", [](Mixer& m) { truck(m, {.running = false}); },
       [](Mixer& m) { m.setMachine(1, beeping()); }},
      {"the beeper stops", [](Mixer& m) { truck(m, beeping()); },
       [](Mixer& m) { m.setMachine(1, {.running = false}); }},
      {"a hard hit", [](Mixer&) {}, [](Mixer& m) { m.playImpact(1); }},
      {"a hard hit ends", [](Mixer& m) { m.playImpact(1); }, [](Mixer&) {}},
      {"the horn", [](Mixer&) {}, horn},
      {"sound off over the horn", horn, [](Mixer& m) { m.setVolume(0); }},
      {"sound on over the horn",
       [](Mixer& m) {
         horn(m);
         m.setVolume(0);
       },
       [](Mixer& m) { m.setVolume(1); }},
      {"music starts", [](Mixer& m) { m.setTune(makeMenuLoop()); }, [](Mixer& m) { m.setMusic(true); }},
      {"music stops",
       [](Mixer& m) {
         m.setTune(makeMenuLoop());
         m.setMusic(true);
       },
       [](Mixer& m) { m.setMusic(false); }},
  };
  for (const Event& e : events) {
    SCOPED_TRACE(e.name);
    Steepness s = steepnessAround(e);
    EXPECT_LE(s.atEvent, 1.5f * s.own + 0.002f) << "a step of " << s.atEvent << " against its own " << s.own;
  }
}

// The menus' music loops and changes notes on every sixteenth: the steps at those edges (and at
// the loop's end) are no steeper than the music is in the middle of its notes.
TEST(MixQuality, TheMusicChangesNotesAndLoopsWithoutClicks) {
  Mixer m;
  m.setTune(makeMenuLoop());
  m.setMusic(true);
  renderMono(m, 1);  // faded in
  std::vector<float> loop = renderMono(m, 2 * MenuLoop::kLength);
  const double step = double(MenuLoop::kStep) * m.sampleRate();
  const size_t ms = size_t(m.sampleRate() / 1000), start = size_t(m.sampleRate());  // the loop began 1 s ago
  float edges = 0, middles = 0;
  for (int k = 1; k < 2 * MenuLoop::kSteps; ++k) {
    size_t at = size_t(double(k) * step) - start % size_t(step);
    if (at < 2 * ms || at + step >= loop.size()) continue;
    edges = std::max(edges, largestStep(loop, at - 2 * ms, at + 2 * ms));
    middles = std::max(middles, largestStep(loop, at + 10 * ms, at + size_t(step) - 10 * ms));
  }
  EXPECT_LE(edges, 1.5f * middles) << "edges " << edges << ", middles " << middles;
}

}  // namespace

namespace {

// The centre of the spectrum (the amplitude-weighted mean frequency) of `s`, from an FFT of its
// first power-of-two samples under a Hann window, weighted by power: the tones and the noise
// of a voice as loud as they are.
float spectralCentre(const std::vector<float>& s, int rate) {
  size_t n = 1;
  while (n * 2 <= s.size()) n *= 2;
  std::vector<std::complex<double>> x(n);
  for (size_t i = 0; i < n; ++i) x[i] = s[i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n - 1)));
  for (size_t i = 1, j = 0; i < n; ++i) {  // bit-reversed order, then radix-2 butterflies
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w(std::cos(2 * M_PI / double(len)), -std::sin(2 * M_PI / double(len)));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> t(1);
      for (size_t k = 0; k < len / 2; ++k, t *= w) {
        std::complex<double> a = x[i + k], b = x[i + k + len / 2] * t;
        x[i + k] = a + b, x[i + k + len / 2] = a - b;
      }
    }
  }
  double weighted = 0, total = 0;
  for (size_t k = 1; k < n / 2; ++k) {
    double magnitude = std::norm(x[k]), hz = double(k) * rate / double(n);
    weighted += magnitude * hz, total += magnitude;
  }
  return float(weighted / total);
}

// Each machine of the site sounds like itself: the centres of their spectra, driving alike, lie
// at least 8 % apart, so no two machines could be taken for each other.
TEST(MixQuality, EachMachineHasAVoiceOfItsOwn) {
  struct Voice {
    const char* name;
    MachineTone tone;
    float centre = 0;
  };
  std::vector<Voice> voices = {
      {"dump truck", machineRow(Machine::DumpTruck).tone},
      {"road roller", machineRow(Machine::Roller).tone},
      {"dozer", machineRow(Machine::Dozer).tone},
      {"asphalt machine", machineRow(Machine::AsphaltPaver).tone},
      {"concrete truck", machineRow(Machine::ConcreteTruck).tone},
      {"container truck", machineRow(Machine::ContainerTruck).tone},
      {"excavator", site_tones::excavator()},
      {"crane", site_tones::crane()},
      {"car", site_tones::car()},
  };
  for (Voice& v : voices) {
    Mixer m;
    m.setMachine(m.addMachine(v.tone), {.rpm = 0.5f, .load = 0.5f});
    renderMono(m, 1);  // settled
    v.centre = spectralCentre(renderMono(m, 1), m.sampleRate());
  }
  std::sort(voices.begin(), voices.end(), [](const Voice& a, const Voice& b) { return a.centre < b.centre; });
  for (size_t i = 1; i < voices.size(); ++i)
    EXPECT_GT(voices[i].centre, voices[i - 1].centre * 1.08f)
        << voices[i - 1].name << " at " << voices[i - 1].centre << " Hz, " << voices[i].name << " at "
        << voices[i].centre << " Hz";
}

}  // namespace
