#include "src/scenes/hud/main_level_hud.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/vehicle/on_screen_controls.h"
#include "src/level/game_manager.h"
#include "src/level/health.h"
#include "src/level/pause_menu.h"
#include "src/level/time_manager.h"
#include "src/scenes/hud/covered_goal.h"
#include "src/scenes/hud/driving_controls.h"
#include "src/scenes/hud/help_panels.h"
#include "src/scenes/hud/hit_feedback.h"
#include "src/scenes/hud/meters.h"
#include "src/scenes/hud/pause_panel.h"
#include "src/scenes/hud/site_map.h"
#include "src/scenes/hud/task_done.h"
#include "src/scenes/prefabs/ui_kit.h"

using eng::GameObject;

namespace {

// Hands each level component the parts of the HUD it shows, hides and writes to.
void wire(const MainLevelHud& out, GameManager* gm, Helpnew* helpnew, pausemenu* pause, TimeManager* timer) {
  if (gm) {
    gm->help = out.help;
    gm->help9new = out.help9new;
    gm->mobilecontrols = out.mobilecontrols;
    gm->Health = out.health;
    gm->Health2 = out.health2;
  }
  if (helpnew) {
    helpnew->help = out.firstHelp;
    helpnew->controls = out.mobilecontrols;
  }
  if (pause) {
    pause->Pausemenu = out.pauseButton;
    pause->ResumeMenuParent = out.pausePanel;
    pause->controls = out.mobilecontrols;
  }
  if (timer) timer->TimerText = out.timer;
}

// What stands over the 3D view where a goal can hide: the controls, the corner map, the meters.
std::vector<GameObject*> coversOfTheView(const MainLevelHud& out) {
  std::vector<GameObject*> covers{out.cornerMap, out.pauseButton, out.health, out.health2};
  for (eng::Button* b : {out.accelerator, out.brake, out.left, out.right})
    if (b) covers.push_back(&b->gameObject());
  if (out.wheel) covers.push_back(&out.wheel->gameObject());
  return covers;
}

}  // namespace

MainLevelHud buildMainLevelHud(GameManager* gm, Helpnew* helpnew, pausemenu* pause, TimeManager* timer) {
  MainLevelHud out;
  out.root = kit::makeCanvas("HUD", 10);
  GameObject* canvas = out.root;

  // Back to front: the meters, the controls, then the windows over them.
  out.timer = hud::buildTimer(canvas);
  out.speed = hud::buildSpeedometer(canvas);
  hud::buildHealthMeter(canvas, "Health", &out.health);
  out.health2 = hud::buildTaskMeter(canvas);
  out.mobilecontrols = hud::buildDrivingControls(canvas, out);
  hud::buildHitFeedback(canvas, out.mobilecontrols);
  out.pauseButton = hud::buildPauseButton(canvas, pause);
  hud::buildCornerMap(canvas, out);
  hud::buildCoveredGoalMarker(canvas, coversOfTheView(out));
  hud::buildTaskDoneCue(canvas);
  hud::buildHelpPanels(canvas, gm, helpnew, out);
  // Over everything the levels put on screen too (their canvases draw at 11): a caution or a
  // Park button never covers the pause menu's buttons.
  out.pausePanel = hud::buildPausePanel(kit::makeCanvas("PauseLayer", 20), pause, out);

  wire(out, gm, helpnew, pause, timer);
  return out;
}

GameObject* buildHealthBar(GameObject* canvasParent, playerHealthbar* bar) {
  GameObject* card = nullptr;
  eng::Image* fill = hud::buildHealthMeter(canvasParent, "HealthBar", &card);
  if (bar) bar->HealthBar = fill;
  return card;
}
