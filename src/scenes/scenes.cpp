#include "src/scenes/scenes.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/platform/platform.h"
#include "src/state/graphics_quality.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

void registerGameScenes(eng::World& world) {
  using Builder = void (*)();
  constexpr Builder builders[] = {buildStartScene, buildSplashScene,  buildMenuScene,      buildLevelSelectionScene,
                                  buildStoreScene, buildSettingsScene, buildLoadingScene, buildMainLevelScene,
                                  buildFinishScene, buildFailScene};
  static_assert(std::size(builders) == scenes::BuildOrder.size());
  for (size_t i = 0; i < scenes::BuildOrder.size(); ++i)
    world.registerScene(std::string(scenes::BuildOrder[i]), builders[i]);
}

void startGame(eng::World& world, int level, bool autopilot) {
  world.module<platform::FrameHook>();
  world.module<GraphicsQualityHook>();
  registerGameScenes(world);
  Autopilot::enabled = autopilot;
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
