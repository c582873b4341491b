// The play scene's HUD: the help panels, the driving controls, the pause button and menu, the
// countdown, the health and task meters and the speedometer, all on one canvas "HUD".
//
// The level components are made by the scene; the HUD builder makes the UI, hands each component
// the objects it shows and hides, and binds every button to its handler by name.
//
// Each part has its file here: meters, driving_controls, pause_panel, help_panels, site_map, drawn with the
// pieces (pieces.h), the painted sprites (sprites.h) and the HUD's own behaviours
// (behaviours.h). A new part is a new file and one line of buildMainLevelHud.
#pragma once

#include <array>

#include "src/level/level_table.h"

class GameManager;
class Helpnew;
class pausemenu;
class TimeManager;
class playerHealthbar;

namespace eng {
class Button;
class GameObject;
class Image;
class OnScreenDriveControls;
class SteeringWheelWidget;
class Text;
}  // namespace eng

struct MainLevelHud {
  eng::GameObject* root = nullptr;  // "HUD", the canvas

  // help[n] is help<n>, the panel of level n (help[0] unused); all inactive as built.
  std::array<eng::GameObject*, kLevelCount + 1> help{};
  eng::GameObject* help9new = nullptr;
  eng::GameObject* firstHelp = nullptr;  // the first level's "how to drive" panel

  eng::GameObject* mobilecontrols = nullptr;
  eng::OnScreenDriveControls* drive = nullptr;
  eng::Button* accelerator = nullptr;
  eng::Button* brake = nullptr;
  eng::Button* left = nullptr;
  eng::Button* right = nullptr;
  eng::SteeringWheelWidget* wheel = nullptr;

  eng::GameObject* pauseButton = nullptr;  // "Pause"
  eng::GameObject* pausePanel = nullptr;   // "ResumeMenuParent"
  eng::GameObject* miniMap = nullptr;    // the pause panel's site map, "MiniMap"
  eng::GameObject* cornerMap = nullptr;  // the small one at the top right, "CornerMap"

  eng::Text* timer = nullptr;
  eng::Text* speed = nullptr;
  eng::GameObject* health = nullptr;   // "Health"
  eng::GameObject* health2 = nullptr;  // "Health2", the progress of the level's task
};

// Builds the HUD and wires it to the scene's components; any of them may be null (nothing of
// that part is assigned or bound then).
MainLevelHud buildMainLevelHud(GameManager* gm, Helpnew* helpnew, pausemenu* pause, TimeManager* timer);

// A health bar in the top left corner for a level that carries its own: builds it on the canvas
// object `canvasParent` and gives `bar` its fill. Returns the bar's object, "HealthBar".
eng::GameObject* buildHealthBar(eng::GameObject* canvasParent, playerHealthbar* bar);
