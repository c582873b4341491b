// The help panels' pictures of the machines: a side view of each machine a level puts the player
// in, drawn from rounded blocks in the machine's own paint, its front to the right.
#pragma once

#include "src/level/level_table.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace hud {

// The picture of `m` filling `box` under `parent`: an element "Machine" whose parts are named for
// what they are ("Blade", "Drum", "Pipe", ...).
eng::GameObject* machinePicture(eng::GameObject* parent, kit::Box box, Machine m);

}  // namespace hud
