// "Settings": the settings screen, plain for now: its title, a board and the way home.
#include "src/scenes/prefabs/plain_screen.h"
#include "src/scenes/scenes.h"

void buildSettingsScene() {
  prefab::plainScreen("Settings", "Settings", "Sound and driving controls\nwill be set up here.", 160);
}
