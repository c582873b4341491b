// "MenuNew": a placeholder screen until its content is built.
#include "engine/core/world.h"
#include "src/scenes/scenes.h"

void buildMenuScene() { eng::GameObject::create("MenuNewRoot"); }
