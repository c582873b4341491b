#include "src/scenes/scenes.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/platform/platform.h"
#include "src/scenes/prefabs/site_patterns.h"
#include "src/state/graphics_quality.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"

namespace {

struct SceneEntry {
  std::string_view name;
  void (*build)();
};

// Every scene of the game; its row is its build position.
constexpr SceneEntry kScenes[] = {
    {scenes::Start, buildStartScene},     {scenes::Splash, buildSplashScene},
    {scenes::MenuNew, buildMenuScene},    {scenes::LevelSelection, buildLevelSelectionScene},
    {scenes::Store, buildStoreScene},     {scenes::Settings, buildSettingsScene},
    {scenes::Loading, buildLoadingScene}, {scenes::MainLevel, buildMainLevelScene},
    {scenes::Finish, buildFinishScene},   {scenes::Fail, buildFailScene},
};
static_assert(kScenes[scenes::StartPosition].name == scenes::Start);
static_assert(kScenes[scenes::SplashPosition].name == scenes::Splash);

}  // namespace

void registerGameScenes(eng::World& world) {
  for (const SceneEntry& scene : kScenes) world.registerScene(std::string(scene.name), scene.build);
}

void startGame(eng::World& world, int level, bool autopilot) {
  world.module<platform::FrameHook>();
  world.module<GraphicsQualityHook>();
  patterns::prepareAhead();
  registerGameScenes(world);
  runOptions().autopilot = autopilot;
  // The sound switch holds from the first frame, whatever scene the run opens in (the menu sets
  // it again as it opens; a fresh install has the sound on).
  bool soundOn = !prefs().hasKey(keys::Sound) || prefs().getString(keys::Sound) == "On";
  eng::Audio::setVolume(soundOn ? 1.0f : 0.0f);
  if (level > 0) {
    prefs().setInt(keys::CurrentLevel, level);
    world.loadSceneNow(scenes::MainLevel);
  } else {
    world.loadSceneNow(scenes::StartPosition);
  }
}
