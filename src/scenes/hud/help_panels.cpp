#include "src/scenes/hud/help_panels.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/level/game_manager.h"
#include "src/level/level_table.h"
#include "src/scenes/hud/behaviours.h"
#include "src/scenes/hud/machine_pictures.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/hud/sprites.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace hud {

namespace {

// Under the top row (the timer, the pause button and the map's button), so none of them hides.
constexpr float kHelpH = 460, kHelpTop = kTopStrip + 92 + 8;
constexpr Box kHelpBox{W / 2, H - kHelpTop - kHelpH / 2, 560, kHelpH};

kit::ButtonStyle okStyle() {
  kit::ButtonStyle s;
  s.fontSize = 38;
  return s;
}

// The largest size from `size` down to `least` at which `text`, wrapped, stands inside `w` by `h`.
float fittingSize(const std::string& text, float size, float least, float w, float h) {
  eng::Font& font = eng::Font::standard();
  if (!font.loaded()) return size;
  for (; size > least; size -= 1) {
    float lowest = h;
    for (const eng::GlyphQuad& g : font.layout(text, size, {0, 0, w, h}, eng::TextAlign::TopLeft, true))
      lowest = std::min(lowest, g.box.y);
    if (lowest >= 0) break;
  }
  return size;
}

// A help panel: title, a picture of the machine, the level's task and the OK button that the
// manager's handler closes it with. The task stands clear of the stripes and the button, in a
// smaller type where it is long.
GameObject* helpPanel(GameObject* hud, const std::string& name, const std::string& title, const std::string& body,
                      Machine machine, eng::Behaviour* target, const std::string& handler) {
  constexpr float kClear = 24;  // from the stripes above and the button below
  GameObject* win = window(hud, name, kHelpBox);
  float below = titleBand(win, kHelpBox, title);
  float bottom = -kHelpBox.h / 2 + 20 + 42;
  float mid = (below + bottom + 42) / 2;
  machinePicture(win, {-165, mid, 170, 130}, machine);
  const float w = 320, h = below - (bottom + 42) - 2 * kClear;
  eng::Text* text = kit::label(win, "Task", body, fittingSize(body, 27, 21, w, h), {100, mid, w, h}, colors::Light,
                               eng::TextAlign::Left);
  text->wrap = true;
  kit::button(win, "HelpOK", "OK", {0, bottom, 240, 84}, target, handler, {}, okStyle());
  win->setActive(false);
  return win;
}

// The first level's "how to drive" panel: each control beside what it does.
GameObject* firstHelpPanel(GameObject* hud, Helpnew* helpnew) {
  GameObject* win = window(hud, "FirstHelp", kHelpBox);
  float below = titleBand(win, kHelpBox, "How to drive");
  const float iconX = -215, pitch = 58;
  float y = below - 36;
  const char* lines[] = {"Hold the yellow pedal to drive.", "The red pedal brakes. Keep holding it to reverse.",
                         "Steer with the arrows, or pick the wheel in the pause menu.",
                         "The button at the top right pauses the game."};
  for (int i = 0; i < 4; ++i, y -= pitch) {
    GameObject* icon = kit::element(win, "Icon" + std::to_string(i + 1), {iconX, y, 90, 52});
    switch (i) {
      case 0:
        decor(icon, "Pedal", {0, 0, 30, 52}, colors::Yellow, 8);
        pedalRibs(icon, 18, 14, 3, 14);
        break;
      case 1:
        decor(icon, "Pedal", {0, -4, 40, 42}, colors::Red, 8);
        pedalRibs(icon, 26, 4, 2, 14);
        break;
      case 2:
        for (float side : {-1.0f, 1.0f}) {
          decor(icon, "Key", {side * 23, 0, 42, 42}, colors::Dark.withAlpha(0.9f), 10);
          eng::Image* a = sprite(icon, "Arrow", {side * 23, 0, 26, 26}, arrowSprite(), colors::Yellow);
          if (side < 0) a->uvRect = {1, 0, -1, 1};
        }
        break;
      default: {
        eng::Image* key = decor(icon, "Key", {0, 0, 46, 46}, colors::Yellow, 12);
        pauseSign(&key->gameObject(), 22, colors::Ink);
      }
    }
    kit::label(win, "Line" + std::to_string(i + 1), lines[i], 23, {45, y, 400, pitch}, colors::Light,
               eng::TextAlign::Left)
        ->wrap = true;
  }
  kit::ButtonStyle style = okStyle();
  style.fontSize = 34;
  kit::button(win, "HelpOK", "LET'S GO", {0, -kHelpBox.h / 2 + 20 + 42, 260, 84}, helpnew, "Help", {}, style);
  win->setActive(false);
  return win;
}

}  // namespace

void buildHelpPanels(GameObject* hud, GameManager* gm, Helpnew* helpnew, MainLevelHud& out) {
  auto* row = hud->addComponent<HelpPanelRow>();
  // A panel that several levels share tells the name and the task of the one being opened: level
  // 13's roller driver is not told to take a dump truck through the traffic.
  const LevelRow* opening = levelRow(prefs().getInt(keys::CurrentLevel));
  // One panel per level, named after it; a level the table sends to another level's panel still
  // has its own, which its dismiss handler closes.
  for (const LevelRow& level : levelTable()) {
    std::string n = std::to_string(level.number);
    const LevelRow& task = opening && opening->helpPanel == level.number ? *opening : level;
    out.help[size_t(level.number)] = helpPanel(hud, "help" + n, task.title, task.help, task.machine, gm, "Help" + n);
    row->panels.push_back(out.help[size_t(level.number)]);
  }
  const LevelRow& nine = *levelRow(9);
  out.help9new = helpPanel(hud, "help9new", nine.title, nine.help, nine.machine, gm, "Help9new");
  out.firstHelp = firstHelpPanel(hud, helpnew);
  row->panels.push_back(out.help9new);
  row->panels.push_back(out.firstHelp);
}

}  // namespace hud
