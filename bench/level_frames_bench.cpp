// Frame times of every playable level at its busiest, per graphics quality, at 1280 x 720
// offscreen (SDL's offscreen driver) and in a window (the X display), beside the bare instanced
// draw of the same meshes (bare_draw.h) in the same run: what the GPU can do at all.
//
// Busiest: the whole play scene (shared scenery, every level root, the HUD, real physics) with
// the autopilot driving, from the moment the vehicle is under way, for kFrames frames of 1/60 s.
// A frame is the window runner's: clear, world frame, swap, and the GPU finished with it.
// Counters: median_ms and p99_ms of those frames, bare_ms (the bare draw's median) and x_bare
// (median over bare_ms). Run it with `--benchmark_filter=Window` or `=Offscreen` for one surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/bare_draw.h"
#include "bench/gl_surface.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/level_table.h"
#include "src/platform/platform.h"
#include "src/platform/prefs_store.h"
#include "src/scenes/scenes.h"
#include "src/state/graphics_quality.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "tests/support/recording_platform.h"

namespace {

using bench::Surface;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 600;
constexpr int kBareFrames = 120;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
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
  store.setInt(keys::CurrentLevel, level);
  store.setString(keys::GraphicsQuality, std::string(eng::qualityName(quality)));
  std::vector<double> frames, bare;
  {
    eng::World world;
    world.module<platform::FrameHook>();
    world.module<GraphicsQualityHook>();
    registerGameScenes(world);
    Autopilot::enabled = true;
    world.loadSceneNow(scenes::MainLevel);
    auto underWay = [] { auto* v = eng::VehicleController::current(); return v && v->speedKmh() > 1; };
    eng::Renderer& renderer = world.module<eng::Renderer>();
    for (int i = 0; i < 1200 && !(underWay() && renderer.warmedUp()); ++i) bench::runnerFrame(world);
    if (!underWay()) state.SkipWithError("the vehicle is not under way");
    for (auto _ : state) {
      double ms = bench::runnerFrame(world);
      state.SetIterationTime(ms / 1000);
      if (world.activeScene()->name() == scenes::MainLevel) frames.push_back(ms);
    }
    state.counters["instances"] = renderer.stats().instances;
    if (eng::Camera* cam = eng::Camera::main()) {
      bench::BareDraw draw(renderer, *cam);
      for (int i = 0; i < kBareFrames; ++i) {
        auto start = Clock::now();
        draw.draw();
        bench::finishFrame();
        bare.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      state.counters["bare_instances"] = draw.instances();
    }
    state.counters["quality"] = double(renderer.activeQuality());
  }
  setPrefs(nullptr);
  platform::install({});
  double median = percentile(frames, 0.5), bareMedian = percentile(bare, 0.5);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = percentile(frames, 0.99);
  state.counters["bare_ms"] = bareMedian;
  state.counters["x_bare"] = bareMedian > 0 ? median / bareMedian : 0;
  state.counters["level_frames"] = double(frames.size());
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
