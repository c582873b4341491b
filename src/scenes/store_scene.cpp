// "Store": the store screen, plain for now: its title, a board and the way home.
#include "src/scenes/prefabs/plain_screen.h"
#include "src/scenes/scenes.h"

void buildStoreScene() {
  prefab::plainScreen("Store", "Store", "New trucks and paint jobs are on their way.\nCheck back soon!", 120);
}
