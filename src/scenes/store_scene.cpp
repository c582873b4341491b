// "Store": a placeholder screen until its content is built.
#include "engine/core/world.h"
#include "src/scenes/scenes.h"

void buildStoreScene() { eng::GameObject::create("StoreRoot"); }
