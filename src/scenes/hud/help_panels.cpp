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

// The first level's "how to drive" card: each control beside what it does. It stays up while the
// clock runs, so it is a compact card at the left, over the steering buttons: the road ahead, the
// pedals and the arrows stay in sight and take their taps.
// The first level has no meters at the top left, so the card starts under the banner strip and
// ends above the steering wheel too, when the player picks it.
constexpr float kFirstHelpW = 340, kFirstHelpH = 318, kFirstHelpTop = kTopStrip + 8;
constexpr Box kFirstHelpBox{kMargin / 2 + kFirstHelpW / 2, H - kFirstHelpTop - kFirstHelpH / 2, kFirstHelpW,
                            kFirstHelpH};

GameObject* firstHelpPanel(GameObject* hud, Helpnew* helpnew) {
  const Box box = kFirstHelpBox;
  GameObject* win = kit::anchor(window(hud, "FirstHelp", box), kTopLeft);
  float below = titleBand(win, box, "How to drive", 40, 25);
  const float iconX = -box.w / 2 + 36, pitch = 38, textW = 264;
  float y = below - 16;
  const char* lines[] = {"Hold the yellow pedal to drive.", "The red pedal brakes. Keep holding it to reverse.",
                         "Steer with the arrows, or pick the wheel in the pause menu.",
                         "The button at the top right pauses the game."};
  for (int i = 0; i < 4; ++i, y -= pitch) {
    GameObject* icon = kit::element(win, "Icon" + std::to_string(i + 1), {iconX, y, 64, 40});
    switch (i) {
      case 0:
        decor(icon, "Pedal", {0, 0, 24, 40}, colors::Yellow, 6);
        pedalRibs(icon, 14, 11, 3, 11);
        break;
      case 1:
        decor(icon, "Pedal", {0, -3, 32, 34}, colors::Red, 6);
        pedalRibs(icon, 20, 3, 2, 11);
        break;
      case 2:
        for (float side : {-1.0f, 1.0f}) {
          decor(icon, "Key", {side * 16, 0, 30, 30}, colors::Dark.withAlpha(0.9f), 7);
          eng::Image* a = sprite(icon, "Arrow", {side * 16, 0, 19, 19}, arrowSprite(), colors::Yellow);
          if (side < 0) a->uvRect = {1, 0, -1, 1};
        }
        break;
      default: {
        eng::Image* key = decor(icon, "Key", {0, 0, 34, 34}, colors::Yellow, 9);
        pauseSign(&key->gameObject(), 16, colors::Ink);
      }
    }
    kit::label(win, "Line" + std::to_string(i + 1), lines[i], 17, {iconX + 30 + textW / 2, y, textW, pitch},
               colors::Light, eng::TextAlign::Left)
        ->wrap = true;
  }
  kit::ButtonStyle style = okStyle();
  style.fontSize = 26;
  // A finger's height, standing on the card's foot clear of the last line.
  kit::button(win, "HelpOK", "LET'S GO", {0, -box.h / 2 + 8 + kit::kMinTouch / 2, 190, kit::kMinTouch}, helpnew,
              "Help", {}, style);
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
}

}  // namespace hud
