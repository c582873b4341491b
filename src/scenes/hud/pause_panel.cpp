/*
 * Builds the pause button and the menu that goes with it. Pause, Resume, Retry and Home all call
 * one handler on the pause component and are told apart by the string passed with it, while the
 * two steering buttons call a SettingsBtns added to the menu itself. The menu builder copies
 * pointers out of the shared HUD struct, so the corner map, the controls and the pause button must
 * be filled in before it runs.
 */
#include "src/scenes/hud/pause_panel.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/level/pause_menu.h"
#include "src/menus/settings_btns.h"
#include "src/scenes/hud/behaviours.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/hud/site_map.h"
#include "src/scenes/hud/sprites.h"

namespace hud {

GameObject* buildPauseButton(GameObject* hud, pausemenu* pause) {
  const float size = 92;
  kit::ButtonStyle style;
  style.radius = 24;
  eng::Button* b = kit::button(hud, "Pause", "", {W - kMargin - size / 2, H - kTopStrip - size / 2, size, size}, pause,
                               "OnButtonClick", "Pause", style);
  kit::anchor(&b->gameObject(), kTopRight);
  pauseSign(faceOf(b), 38, colors::Ink);
  return &b->gameObject();
}

GameObject* buildPausePanel(GameObject* hud, pausemenu* pause, MainLevelHud& out) {
  GameObject* menu = kit::element(hud, "ResumeMenuParent", {W / 2, H / 2, W, H});
  kit::fillScreen(menu);
  menu->addComponent<eng::Image>(colors::Dark.withAlpha(0.55f));  // dims the frozen level, takes the taps

  const Box box{0, 0, 840, 500};
  GameObject* win = window(menu, "PausePanel", box);
  // With a height of 500 this is 150, so Resume spans 47 to 137, Retry -44 to 32 and Home -134 to
  // -58. A taller title band moves these and the map down together, while the steering row is
  // measured from the bottom edge and stays put.
  float below = titleBand(win, box, "PAUSED");

  kit::ButtonStyle primary;
  primary.fontSize = 36;
  kit::ButtonStyle secondary;
  secondary.face = colors::Steel;
  secondary.text = colors::Light;
  secondary.fontSize = 30;
  const float colX = -195;
  kit::button(win, "Resume", "RESUME", {colX, below - 58, 340, 90}, pause, "OnButtonClick", "Resume", primary);
  kit::button(win, "Retry", "RETRY", {colX, below - 156, 340, 76}, pause, "OnButtonClick", "Retry", secondary);
  kit::button(win, "Home", "HOME", {colX, below - 246, 340, 76}, pause, "OnButtonClick", "Home", secondary);

  // The steering the driving controls show; either choice resumes the game. The one in use is lit.
  const float rowY = -box.h / 2 + 58;
  kit::label(win, "SteeringCaption", "Steering", 24, {-220, rowY, 150, 50}, colors::Muted, eng::TextAlign::Right);
  kit::ButtonStyle choice = secondary;
  choice.fontSize = 26;
  auto* steering = menu->addComponent<SettingsBtns>();
  // Each choice is paired with a test that reads the control mode when called, so what is lit
  // depends on the setting and not on the last tap.
  auto* lit = win->addComponent<kit::ChoiceRow>();
  lit->add(kit::button(win, "Steer", "WHEEL", {-25, rowY, 200, 64}, steering, "Steering", {}, choice),
           [] { return eng::mobileControlMode.get() == eng::kSteeringWheel; });
  lit->add(kit::button(win, "Arrow", "ARROWS", {195, rowY, 200, 64}, steering, "Arrows", {}, choice),
           [] { return eng::mobileControlMode.get() == eng::kTouchButtons; });

  // The site map.
  const float mapX = 215, mapSize = 250, mapY = below - 26 - mapSize / 2;
  kit::label(win, "MapCaption", "SITE MAP", kit::kMinHudText, {mapX, below - 12, mapSize, 24}, colors::Muted);
  // The builder returns the view inside the map; its parent is the backing panel, which holds the
  // whole map.
  out.miniMap = buildSiteMap(win, "MiniMap", {mapX, mapY, mapSize, mapSize})->gameObject().parent();

  steering->Resumemenu = menu;
  steering->minimap = out.cornerMap;  // the HUD's own map comes back with the game
  steering->controls = out.mobilecontrols;
  menu->addComponent<PauseButtonReturns>()->pauseButton = out.pauseButton;
  menu->setActive(false);
  return menu;
}

}  // namespace hud
