/*
 * Puts up the splash logo art and a separate object that carries GameConfigs.
 */
#include "engine/core/world.h"
#include "src/flow/game_configs.h"
#include "src/scenes/prefabs/splash_art.h"
#include "src/scenes/scenes.h"

void buildSplashScene() {
  prefab::splashArt("SplashArt", "SplashLogo");
  eng::GameObject::create("GameConfigs")->addComponent<GameConfigs>();
}
