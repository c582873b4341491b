// "Loading": the loading screen that opens the scene named in Loading::levelName.
#include "engine/core/world.h"
#include "src/flow/loading.h"
#include "src/scenes/scenes.h"

void buildLoadingScene() { eng::GameObject::create("Loading")->addComponent<Loading>(); }
