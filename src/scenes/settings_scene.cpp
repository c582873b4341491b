// "Settings": a placeholder screen until its content is built.
#include "engine/core/world.h"
#include "src/scenes/scenes.h"

void buildSettingsScene() { eng::GameObject::create("SettingsRoot"); }
