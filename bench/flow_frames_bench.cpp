// Frame times through the game as a player goes: start-up, the splash, the main menu, the level
// selection, the loading screen, each playable level driven by the autopilot, the level-complete
// screen and back to the level selection, at 1280 x 720 in a window (the X display) on Auto.
// Frames are made as the window runner makes them (clear, world frame, swap, GPU finished) with
// frames of 1/60 s of game time. Counters per scene: its median frame (SCENE_median_ms) and its
// longest frame over that median (SCENE_worst_x), counted after the first menu frame; worst_x is
// the largest of them, scene switches included (a switch counts in the scene it leaves). With
// FLOW_FRAME_LOG=FILE set, every frame is written there as "<scene> <frame in scene> <ms>"; with
// FLOW_LEVELS=1,10,17 only those levels are played (all twenty take about half an hour).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/gl_surface.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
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

class Flow {
 public:
  explicit Flow(eng::World& world) : world_(world) {
    if (const char* path = std::getenv("FLOW_FRAME_LOG")) log_ = std::fopen(path, "w");
  }
  ~Flow() {
    if (log_) std::fclose(log_);
  }
  Flow(const Flow&) = delete;
  Flow& operator=(const Flow&) = delete;

  // One frame as the window runner makes it, recorded under the scene it began in.
  void frame() {
    std::string scene = world_.activeScene()->name();
    double ms = bench::runnerFrame(world_);
    if (scene == scenes::MenuNew) menuSeen_ = true;
    if (scene != last_) inScene_ = 0, last_ = scene;
    if (log_) std::fprintf(log_, "%s %d %.2f\n", scene.c_str(), inScene_++, ms);
    if (menuSeen_) frames_[scene].push_back(ms);
  }
  // Frames until `done`, at most `seconds` of game time; false if it never held.
  bool until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  bool untilScene(std::string_view scene, double seconds) {
    return until([&] { return world_.activeScene()->name() == scene; }, seconds);
  }
  void stay(double seconds) {
    until([] { return false; }, seconds);
  }
  // Presses the active button of that name, as a tap would.
  bool press(const std::string& name) {
    eng::GameObject* o = eng::GameObject::find(name);
    eng::Button* b = o ? o->getComponent<eng::Button>() : nullptr;
    if (b) b->click();
    return b != nullptr;
  }
  const std::map<std::string, std::vector<double>>& frames() const { return frames_; }

 private:
  eng::World& world_;
  std::FILE* log_ = nullptr;
  std::string last_;
  int inScene_ = 0;
  bool menuSeen_ = false;
  std::map<std::string, std::vector<double>> frames_;
};

// The playable levels FLOW_LEVELS names (a comma-separated list), or all of them.
std::vector<int> chosenLevels() {
  std::vector<int> all = playableLevels(), chosen;
  const char* list = std::getenv("FLOW_LEVELS");
  if (!list) return all;
  for (const char* p = list; *p;) {
    char* end = nullptr;
    long n = std::strtol(p, &end, 10);
    if (end == p) break;
    if (std::find(all.begin(), all.end(), int(n)) != all.end()) chosen.push_back(int(n));
    p = *end == ',' ? end + 1 : end;
  }
  return chosen;
}

void BM_WindowFlow(benchmark::State& state) {
  if (!bench::useSurface(bench::Surface::Window)) {
    state.SkipWithError("no X display");
    return;
  }
  for (auto _ : state) {
    platform::MemoryPrefsStore store;
    test::RecordingUrlOpener opener;
    setPrefs(&store);
    platform::install({.urlOpener = &opener});
    std::vector<int> levels = chosenLevels();
    store.setInt(keys::TotalLevelsUnlocked, levels.empty() ? 1 : levels.back());
    std::map<std::string, std::vector<double>> frames;
    std::string failed;
    {
      eng::World world;
      world.module<platform::FrameHook>();
      world.module<GraphicsQualityHook>();
      registerGameScenes(world);
      runOptions().autopilot = true;
      world.loadSceneNow(scenes::StartPosition);
      Flow flow(world);
      auto step = [&](bool ok, const char* what) {
        if (!ok && failed.empty()) failed = what;
        return ok;
      };
      if (step(flow.untilScene(scenes::MenuNew, 10), "the menu did not open")) {
        flow.stay(3);
        for (int level : levels) {
          if (!step(flow.press("Play") || flow.press("Next"), "no way to the level selection")) break;
          if (!step(flow.untilScene(scenes::LevelSelection, 10), "the level selection did not open")) break;
          flow.stay(1.5);
          if (!step(flow.press("Level" + std::to_string(level)), "no level button")) break;
          if (!step(flow.untilScene(scenes::MainLevel, 10), "the level did not open")) break;
          if (!step(flow.untilScene(scenes::Finish, 300), "the level did not finish")) break;
          flow.stay(3);
          if (!step(flow.press("Home"), "no Home button on the level-complete screen")) break;
          if (!step(flow.untilScene(scenes::MenuNew, 10), "the menu did not open again")) break;
          flow.stay(2);
        }
      }
      frames = flow.frames();
    }
    setPrefs(nullptr);
    platform::install({});
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    double worst = 0;
    for (auto& [scene, ms] : frames) {
      std::vector<double> sorted = ms;
      std::sort(sorted.begin(), sorted.end());
      double median = sorted[sorted.size() / 2], longest = sorted.back();
      state.counters[scene + "_median_ms"] = median;
      state.counters[scene + "_worst_x"] = longest / median;
      worst = std::max(worst, longest / median);
    }
    state.counters["worst_x"] = worst;
  }
}
BENCHMARK(BM_WindowFlow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
