// The help panels: one for each level (its title, a picture of its machine, its task and the OK
// button the level's dismiss handler closes it with), the second panel of level 9 and the first
// level's "how to drive" panel; all inactive as built. A behaviour of the canvas spreads the ones
// showing side by side.
#pragma once

class GameManager;
class Helpnew;
struct MainLevelHud;

namespace eng {
class GameObject;
}

namespace hud {

// Builds every help panel on the canvas `hud` into `out.help`, `out.help9new` and
// `out.firstHelp`; their buttons call `gm` and `helpnew` (either may be null).
void buildHelpPanels(eng::GameObject* hud, GameManager* gm, Helpnew* helpnew, MainLevelHud& out);

}  // namespace hud
