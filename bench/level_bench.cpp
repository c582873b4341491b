// The cost of one frame of the play scene, headless, while the autopilot drives each of the
// first levels, and while the machines' sequences run in theirs (the full scene: shared
// scenery, every level root, the HUD and real physics).
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/machines/excavator.h"
#include "src/machines/ship_sequence.h"
#include "src/platform/platform.h"
#include "src/platform/prefs_store.h"
#include "src/scenes/scenes.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "tests/support/recording_platform.h"

namespace {

// Steps the world to where the measurement begins; returns why it cannot begin, or null.
using WarmUp = std::function<const char*(eng::World&)>;

// Opens level `level` in the play scene with the autopilot on, warms it up, then measures one
// frame per iteration.
void measureLevel(benchmark::State& state, int level, const WarmUp& warmUp) {
  platform::MemoryPrefsStore store;
  test::RecordingUrlOpener opener;
  setPrefs(&store);
  platform::install({.urlOpener = &opener});
  store.setInt(keys::CurrentLevel, level);
  {
    eng::World world;
    world.module<platform::FrameHook>();
    registerGameScenes(world);
    Autopilot::enabled = true;
    world.loadSceneNow(scenes::MainLevel);
    if (const char* why = warmUp(world)) state.SkipWithError(why);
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

void BM_PlaySceneFrame(benchmark::State& state) {
  measureLevel(state, int(state.range(0)), [](eng::World& world) -> const char* {
    for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);  // past the help panel, under way
    auto* vehicle = eng::VehicleController::current();
    return vehicle && vehicle->speedKmh() >= 1 ? nullptr : "the vehicle is not under way";
  });
}
BENCHMARK(BM_PlaySceneFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(900);

// Whether the level's machine has begun its sequence.
bool sequenceUnderway(int level) {
  auto enabled = [](const char* object, auto* component) {
    eng::GameObject* o = eng::GameObject::find(object);
    using C = std::remove_pointer_t<decltype(component)>;
    auto* c = o ? o->getComponent<C>() : nullptr;
    return c && c->enabled();
  };
  switch (level) {
    case 4:
    case 11: return enabled("Crane", static_cast<Maintruckanim*>(nullptr));
    case 6: return eng::GameObject::find("Boulder") == nullptr;
    case 12: return enabled("TowerCrane", static_cast<eng::AnimationPlayer*>(nullptr));
    case 14: return enabled("Ship", static_cast<Shipmovement*>(nullptr));
  }
  return false;
}

// The frames of a machine's sequence: the autopilot drives to it, then each frame is measured
// while the sequence runs (the iterations of each level fit inside its sequence).
void BM_MachineSequenceFrame(benchmark::State& state) {
  int level = int(state.range(0));
  measureLevel(state, level, [level](eng::World& world) -> const char* {
    for (int i = 0; i < 60 * 150 && !sequenceUnderway(level); ++i) world.frame(1.0f / 60);
    return sequenceUnderway(level) ? nullptr : "the sequence did not start";
  });
}
// Seconds of each sequence: loading 18, the dozer's drop 3.5, the crane's lift 5, the ship 14.5.
BENCHMARK(BM_MachineSequenceFrame)->Arg(4)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_MachineSequenceFrame)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(180);
BENCHMARK(BM_MachineSequenceFrame)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(270);
BENCHMARK(BM_MachineSequenceFrame)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(780);

}  // namespace
