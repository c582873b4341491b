// Registers every scene of the game with the world, in build order.
#pragma once

namespace eng {
class World;
}

void registerGameScenes(eng::World& world);

// One builder per scene, each in its own file.
void buildStartScene();
void buildSplashScene();
void buildMenuScene();
void buildLevelSelectionScene();
void buildStoreScene();
void buildSettingsScene();
void buildLoadingScene();
void buildMainLevelScene();
void buildFinishScene();
void buildFailScene();
