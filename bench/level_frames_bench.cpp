// Frame times of every playable level at its busiest, per graphics quality, at 1280 x 720
// offscreen (SDL's offscreen driver) and in a window (the X display), beside the bare instanced
// draw of what the renderer drew (bare_draw.h) in the same run, and beside the floor (floor_draw.h):
// what a minimal program drawing lit cubes costs, frame for frame interleaved with the game's so
// that the load of the machine weighs on both alike.
//
// Busiest: the whole play scene (shared scenery, every level root, the HUD, real physics) with
// the autopilot driving, over the five seconds in which the renderer has the most to consider
// (found by playing the level once unseen first; at_s is when they begin). The level is played
// unseen up to two seconds before them, drawn for those two (the warm-up), then measured.
// A frame is the window runner's: clear, world frame, swap, and the GPU finished with it.
// Counters: median_ms and p99_ms of those frames, world_ms (the median world frame before the
// swap: the game's work and its GL calls), bare_ms (the bare draw's median) and x_bare
// (median over bare_ms); floor_ms (the minimal program's median at kFloorTriangles, x_floor the
// game's median over it) and match_ms (the same at the game's own triangle count, x_match);
// cpu_ms and floor_cpu_ms the CPU time of the whole process (all threads) over a game's frame and
// a floor's, x_floor_cpu their medians' ratio: what the frame costs, whatever else runs beside.
// Run it with `--benchmark_filter=Window` or `=Offscreen` for one surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "bench/bare_draw.h"
#include "bench/floor_draw.h"
#include "bench/gl_surface.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/level_table.h"
#include "src/platform/platform.h"
#include "src/platform/prefs_store.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/scenes.h"
#include "src/state/graphics_quality.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"
#include "tests/support/recording_platform.h"

namespace {

// The levels, handed to the game before the benchmarks are listed.
[[maybe_unused]] const bool levelsInstalled = (useLevels(allLevels()), true);

using bench::Surface;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 300;      // five seconds of play
constexpr int kLead = 120;        // drawn before them: the warm-up, the view settling
constexpr int kMaxFrames = 7200;  // two minutes of play: the longest a level is followed
constexpr int kBareFrames = 120;
constexpr int kFloorTriangles = 41000;  // the busiest level's frame, about

// The CPU time of the whole process, every thread (the rasteriser's too), in ms: steadier
// than the wall clock while other work shares the cores.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The play scene of one level with the autopilot, on the stored quality.
struct LevelRun {
  eng::World world;
  explicit LevelRun(int level) {
    prefs().setInt(keys::CurrentLevel, level);
    world.module<platform::FrameHook>();
    world.module<GraphicsQualityHook>();
    registerGameScenes(world);
    runOptions().autopilot = true;
    world.loadSceneNow(scenes::MainLevel);
  }
  bool playing() const { return world.activeScene()->name() == scenes::MainLevel; }
  // Frames with no GPU (as a headless run plays them): the game goes on, nothing is drawn.
  void playUnseen(int frames) {
    eng::gpu::contextDestroyed();
    for (int i = 0; i < frames && playing(); ++i) {
      world.frame(1.0f / 60);
      eng::Input::get().beginFrame();
    }
    eng::gpu::contextCreated();  // the same context, as a new one: everything is made again
  }
};

// Where the level is busiest: the first frame of the stretch of kFrames, once the vehicle is under
// way, in which the renderer has the most mesh renderers and particles to consider, found by
// playing the level once unseen.
int busiestStart(int level) {
  LevelRun run(level);
  eng::gpu::contextDestroyed();
  eng::Renderer& renderer = run.world.module<eng::Renderer>();
  std::vector<double> load;
  int moving = -1;  // the first frame under way
  for (int i = 0; i < kMaxFrames && run.playing(); ++i) {
    run.world.frame(1.0f / 60);
    eng::Input::get().beginFrame();
    auto* vehicle = eng::VehicleController::current();
    if (moving < 0 && !(vehicle && vehicle->speedKmh() > 1)) continue;
    if (moving < 0) moving = i;
    double particles = 0;
    for (eng::ParticleEffect* fx : renderer.particleEffects()) particles += double(fx->particles().size());
    load.push_back(double(renderer.meshRenderers().size()) + particles);
  }
  eng::gpu::contextCreated();
  int best = 0;
  double sum = 0, bestSum = -1;
  for (size_t i = 0; i < load.size(); ++i) {
    sum += load[i] - (i >= size_t(kFrames) ? load[i - size_t(kFrames)] : 0);
    if (i + 1 >= size_t(kFrames) && sum > bestSum) bestSum = sum, best = int(i + 1) - kFrames;
  }
  return std::max(moving, 0) + best;
}

void levelFrames(benchmark::State& state, int level, eng::GraphicsQuality quality, Surface surface) {
  if (!bench::useSurface(surface)) {
    state.SkipWithError(surface == Surface::Window ? "no X display" : "no offscreen GL ES 3.0 context");
    return;
  }
  platform::MemoryPrefsStore store;
  test::RecordingUrlOpener opener;
  setPrefs(&store);
  platform::install({.urlOpener = &opener});
  store.setString(keys::GraphicsQuality, std::string(eng::qualityName(quality)));
  static std::map<int, int> starts;  // the same for every quality and surface
  if (!starts.count(level)) starts[level] = busiestStart(level);
  int start = starts[level];
  std::vector<double> frames, bare, floor, match, worldParts, frameCpu, floorCpu;
  {
    LevelRun run(level);
    run.playUnseen(std::max(0, start - kLead));
    eng::Renderer& renderer = run.world.module<eng::Renderer>();
    int leadTriangles = 0;
    for (int i = 0; (i < kLead || !renderer.warmedUp()) && i < 10 * kLead; ++i) {
      bench::runnerFrame(run.world);
      leadTriangles = std::max(leadTriangles, renderer.stats().triangles);
    }
    bench::FloorDraw fixed(kFloorTriangles, bench::kWidth, bench::kHeight);
    bench::FloorDraw matched(leadTriangles, bench::kWidth, bench::kHeight);
    auto floorFrame = [](const bench::FloorDraw& d) {
      auto begin = Clock::now();
      d.draw();
      bench::finishFrame();
      return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    };
    for (auto _ : state) {
      double cpu = processCpuMs(), worldMs = 0, ms = bench::runnerFrame(run.world, &worldMs);
      double gameCpu = processCpuMs() - cpu;
      state.SetIterationTime(ms / 1000);
      if (run.playing()) frames.push_back(ms), worldParts.push_back(worldMs), frameCpu.push_back(gameCpu);
      cpu = processCpuMs();
      floor.push_back(floorFrame(fixed));
      floorCpu.push_back(processCpuMs() - cpu);
      match.push_back(floorFrame(matched));
    }
    state.counters["match_triangles"] = matched.triangles();
    state.counters["instances"] = renderer.stats().instances;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["draws"] = renderer.stats().drawCalls;
    if (eng::Camera* cam = eng::Camera::main()) {
      renderer.keepDrawn = true;
      bench::runnerFrame(run.world);
      renderer.keepDrawn = false;
      bench::BareDraw draw(renderer, *cam);
      state.counters["bare_triangles"] = draw.triangles();
      for (int i = 0; i < kBareFrames; ++i) {
        auto begin = Clock::now();
        draw.draw();
        bench::finishFrame();
        bare.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
      }
      state.counters["bare_instances"] = draw.instances();
    }
    state.counters["quality"] = double(renderer.activeQuality());
  }
  setPrefs(nullptr);
  platform::install({});
  double median = percentile(frames, 0.5), bareMedian = percentile(bare, 0.5);
  state.counters["at_s"] = start / 60.0;
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = percentile(frames, 0.99);
  state.counters["world_ms"] = percentile(worldParts, 0.5);
  state.counters["bare_ms"] = bareMedian;
  state.counters["x_bare"] = bareMedian > 0 ? median / bareMedian : 0;
  state.counters["level_frames"] = double(frames.size());
  double floorMedian = percentile(floor, 0.5), matchMedian = percentile(match, 0.5);
  state.counters["floor_ms"] = floorMedian;
  state.counters["x_floor"] = floorMedian > 0 ? median / floorMedian : 0;
  double cpuMedian = percentile(frameCpu, 0.5), floorCpuMedian = percentile(floorCpu, 0.5);
  state.counters["cpu_ms"] = cpuMedian;
  state.counters["floor_cpu_ms"] = floorCpuMedian;
  state.counters["x_floor_cpu"] = floorCpuMedian > 0 ? cpuMedian / floorCpuMedian : 0;
  state.counters["match_ms"] = matchMedian;
  state.counters["x_match"] = matchMedian > 0 ? median / matchMedian : 0;
}

// Every playable level, per quality, offscreen first and then in a window (one context at a time).
const bool registered = [] {
  using Q = eng::GraphicsQuality;
  for (Surface surface : {Surface::Offscreen, Surface::Window})
    for (int level : playableLevels())
      for (Q q : {Q::Auto, Q::Low, Q::Medium, Q::High}) {
        std::string name = std::string(surface == Surface::Offscreen ? "Offscreen" : "Window") + "/Level" +
                           std::to_string(level) + "/" + std::string(eng::qualityName(q));
        benchmark::RegisterBenchmark(name.c_str(), levelFrames, level, q, surface)
            ->Iterations(kFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
      }
  return true;
}();

}  // namespace
