// The pause button at the top right and the pause menu it opens, "ResumeMenuParent": resume,
// retry, home, the choice of steering and the site map, over the dimmed level.
#pragma once

class pausemenu;
struct MainLevelHud;

namespace eng {
class GameObject;
}

namespace hud {

// The pause button on the canvas `hud`; a tap calls `pause` (may be null).
eng::GameObject* buildPauseButton(eng::GameObject* hud, pausemenu* pause);
// The pause menu on the canvas `hud`, inactive as built; fills in `out.miniMap`. Its steering
// buttons are SettingsBtns', with the menu, the map and `out.mobilecontrols`; the pause button
// (`out.pauseButton`) comes back whenever the menu closes.
eng::GameObject* buildPausePanel(eng::GameObject* hud, pausemenu* pause, MainLevelHud& out);

}  // namespace hud
