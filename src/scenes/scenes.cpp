#include "src/scenes/scenes.h"

#include "engine/core/world.h"
#include "src/flow/scene_names.h"

void registerGameScenes(eng::World& world) {
  using Builder = void (*)();
  constexpr Builder builders[] = {buildStartScene, buildSplashScene,  buildMenuScene,      buildLevelSelectionScene,
                                  buildStoreScene, buildSettingsScene, buildLoadingScene, buildMainLevelScene,
                                  buildFinishScene, buildFailScene};
  static_assert(std::size(builders) == scenes::BuildOrder.size());
  for (size_t i = 0; i < scenes::BuildOrder.size(); ++i)
    world.registerScene(std::string(scenes::BuildOrder[i]), builders[i]);
}
