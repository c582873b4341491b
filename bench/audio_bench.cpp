// The cost of the synthesised sound on the device's thread: one 512-frame buffer (about 10 ms at
// 48 kHz) of a busy site (machines with engines, tyres, hydraulics and a beeper, one-shots) and
// of the menus' music. Well under a millisecond leaves the device its deadline with room.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/mixer.h"
#include "src/level/machine_table.h"

namespace {

constexpr int kFrames = 512;

void BM_MixASiteBuffer(benchmark::State& state) {
  eng::Mixer m;
  const eng::MachineTone tones[] = {machineRow(Machine::DumpTruck).tone, site_tones::excavator(), site_tones::crane(),
                                    site_tones::car()};
  for (int i = 0; i < int(state.range(0)); ++i)
    m.setMachine(m.addMachine(tones[i % 4]),
                 {.rpm = 0.6f, .load = 0.8f, .tyreSpeed = 0.5f, .hydraulic = i % 2 ? 0.7f : 0.0f, .reversing = i == 0});
  std::vector<float> out(kFrames * 2);
  for (auto _ : state) {
    if (m.activeSounds() < 4) m.playImpact(0.5f), m.playClick();
    m.mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixASiteBuffer)->Arg(1)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

// One machine of each kind alone, working hard (engine under load, tyres, hydraulics, beeper):
// what each voice costs the buffer.
void BM_MixOneMachine(benchmark::State& state) {
  eng::Mixer m;
  const eng::MachineTone tones[] = {
      machineRow(Machine::DumpTruck).tone,     machineRow(Machine::Roller).tone,
      machineRow(Machine::Dozer).tone,         machineRow(Machine::AsphaltPaver).tone,
      machineRow(Machine::ConcreteTruck).tone, machineRow(Machine::ContainerTruck).tone,
      site_tones::excavator(),                 site_tones::crane(),
      site_tones::car()};
  const char* names[] = {"dump truck", "road roller", "dozer", "asphalt machine", "concrete truck", "container truck",
                         "excavator",  "crane",       "car"};
  state.SetLabel(names[state.range(0)]);
  m.setMachine(m.addMachine(tones[state.range(0)]),
               {.rpm = 0.6f, .load = 0.8f, .tyreSpeed = 0.5f, .hydraulic = 0.7f, .reversing = true});
  std::vector<float> out(kFrames * 2);
  for (int i = 0; i < 20; ++i) m.mix(out.data(), kFrames);  // every glide at its target
  for (auto _ : state) {
    m.mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixOneMachine)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void BM_MixAMusicBuffer(benchmark::State& state) {
  eng::Mixer m;
  m.setMusic(true);
  std::vector<float> out(kFrames * 2);
  for (auto _ : state) {
    m.mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixAMusicBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
