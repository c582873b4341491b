// Registers every scene of the game with the world, in build order.
#pragma once

namespace eng {
class World;
}

void registerGameScenes(eng::World& world);

// Readies a new world for a run of the game, desktop or browser: the platform's frame hook, the
// graphics quality, the scenes, the autopilot if asked for, and the first scene: the start
// scene, or with `level` > 0 that level (stored as the chosen one) in the play scene.
void startGame(eng::World& world, int level, bool autopilot);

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
