// The cost of one frame of the play scene, headless, while the autopilot drives each of the
// first levels (the full scene: shared scenery, every level root, the HUD and real physics).
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/platform/platform.h"
#include "src/platform/prefs_store.h"
#include "src/scenes/scenes.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "tests/support/recording_platform.h"

namespace {

void BM_PlaySceneFrame(benchmark::State& state) {
  platform::MemoryPrefsStore store;
  test::RecordingUrlOpener opener;
  setPrefs(&store);
  platform::install({.urlOpener = &opener});
  store.setInt(keys::CurrentLevel, int(state.range(0)));
  {
    eng::World world;
    world.module<platform::FrameHook>();
    registerGameScenes(world);
    Autopilot::enabled = true;
    world.loadSceneNow(scenes::MainLevel);
    for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);  // past the help panel, under way
    auto* vehicle = eng::VehicleController::current();
    if (!vehicle || vehicle->speedKmh() < 1) state.SkipWithError("the vehicle is not under way");
    for (auto _ : state) {
      world.frame(1.0f / 60);
      eng::Input::get().beginFrame();
      if (world.activeScene()->name() != scenes::MainLevel) {
        state.SkipWithError("the level ended during the measurement");
        break;
      }
    }
  }
  setPrefs(nullptr);
  platform::install({});
}
BENCHMARK(BM_PlaySceneFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace
