/*
 * Builds two root objects, a bare SplashArt and one running GameConfigs.
 */
#include "engine/core/world.h"
#include "src/flow/game_configs.h"
#include "src/scenes/scenes.h"

void buildSplashScene() {
  eng::GameObject::create("SplashArt");
  eng::GameObject::create("GameConfigs")->addComponent<GameConfigs>();
}
