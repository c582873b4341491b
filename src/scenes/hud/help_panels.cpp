#include "src/scenes/hud/help_panels.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/level/game_manager.h"
#include "src/level/level_table.h"
#include "src/scenes/hud/behaviours.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/hud/sprites.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace hud {

using eng::Vec2;

namespace {

// A side view of a machine drawn from rounded blocks, for the help panels.
enum class Picture { DumpTruck, Roller };

// Machines without a picture of their own borrow the nearest one.
Picture pictureOf(Machine m) {
  return m == Machine::Roller || m == Machine::AsphaltPaver ? Picture::Roller : Picture::DumpTruck;
}

void wheel(GameObject* parent, Vec2 at, float d) {
  decor(parent, "Tyre", {at.x, at.y, d, d}, Color::hex(0x1f232b), d / 2);
  decor(parent, "Hub", {at.x, at.y, d * 0.42f, d * 0.42f}, Color::hex(0x9aa5b4), d * 0.21f);
}

void machinePicture(GameObject* parent, Box box, Picture m) {
  GameObject* o = kit::element(parent, "Machine", box);
  float s = box.w / 180;  // drawn for 180 units wide
  auto at = [s](float x, float y, float w, float h) { return Box{x * s, y * s, w * s, h * s}; };
  decor(o, "Shadow", at(0, -52, 176, 12), Color::black().withAlpha(0.3f), 6 * s);
  if (m == Picture::DumpTruck) {
    decor(o, "Chassis", at(2, -18, 164, 12), Color::hex(0x39414d), 4 * s);
    decor(o, "Bed", at(-26, 14, 112, 50), colors::Orange, 7 * s);
    decor(o, "BedRim", at(-26, 36, 118, 8), Color::hex(0xd4601a), 4 * s);
    for (float x : {-62.0f, -38.0f, -14.0f, 10.0f}) decor(o, "BedRib", at(x, 12, 5, 36), Color::hex(0xd4601a), 2 * s);
    decor(o, "Cab", at(55, 10, 50, 60), colors::Yellow, 9 * s);
    decor(o, "Window", at(60, 22, 28, 24), Color::hex(0x9fd3f0), 5 * s);
    decor(o, "Beacon", at(48, 44, 12, 8), colors::Orange, 4 * s);
    for (float x : {-56.0f, -24.0f, 56.0f}) wheel(o, {x * s, -30 * s}, 36 * s);
  } else {
    decor(o, "Body", at(18, 4, 112, 42), colors::Yellow, 9 * s);
    decor(o, "Roof", at(36, 52, 72, 9), Color::hex(0x39414d), 4 * s);
    for (float x : {6.0f, 64.0f}) decor(o, "Post", at(x, 36, 6, 30), Color::hex(0x39414d), 2 * s);
    decor(o, "Seat", at(40, 30, 22, 12), Color::hex(0x39414d), 4 * s);
    decor(o, "Yoke", at(-48, -2, 40, 12), colors::Yellow, 4 * s);
    decor(o, "Drum", at(-52, -18, 68, 68), Color::hex(0x2b3039), 34 * s);
    decor(o, "DrumFace", at(-52, -18, 56, 56), Color::hex(0x9aa5b4), 28 * s);
    decor(o, "DrumHub", at(-52, -18, 18, 18), Color::hex(0x56657a), 9 * s);
    wheel(o, {56 * s, -26 * s}, 46 * s);
  }
}

// Under the top row (the timer, the pause button and the map's button), so none of them hides.
constexpr float kHelpH = 460, kHelpTop = kTopStrip + 92 + 8;
constexpr Box kHelpBox{W / 2, H - kHelpTop - kHelpH / 2, 560, kHelpH};

kit::ButtonStyle okStyle() {
  kit::ButtonStyle s;
  s.fontSize = 38;
  return s;
}

// A help panel: title, a picture of the machine, the level's task and the OK button that the
// manager's handler closes it with.
GameObject* helpPanel(GameObject* hud, const std::string& name, const std::string& title, const std::string& body,
                      Picture machine, eng::Behaviour* target, const std::string& handler) {
  GameObject* win = window(hud, name, kHelpBox);
  float below = titleBand(win, kHelpBox, title);
  float bottom = -kHelpBox.h / 2 + 20 + 42;
  float mid = (below + bottom + 42) / 2;
  machinePicture(win, {-165, mid, 170, 130}, machine);
  eng::Text* text =
      kit::label(win, "Task", body, 27, {100, mid, 320, below - bottom - 50}, colors::Light, eng::TextAlign::Left);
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
  // A panel that several levels share tells the task of the one being opened: level 13's roller
  // driver is not told to take a dump truck through the traffic.
  const LevelRow* opening = levelRow(prefs().getInt(keys::CurrentLevel));
  // One panel per level, named after it; a level the table sends to another level's panel still
  // has its own, which its dismiss handler closes.
  for (const LevelRow& level : levelTable()) {
    std::string n = std::to_string(level.number);
    const LevelRow& task = opening && opening->helpPanel == level.number ? *opening : level;
    out.help[size_t(level.number)] =
        helpPanel(hud, "help" + n, helpPanelTitle(level.number), task.help, pictureOf(task.machine), gm, "Help" + n);
    row->panels.push_back(out.help[size_t(level.number)]);
  }
  const LevelRow& nine = *levelRow(9);
  out.help9new = helpPanel(hud, "help9new", nine.title, nine.help, pictureOf(nine.machine), gm, "Help9new");
  out.firstHelp = firstHelpPanel(hud, helpnew);
  row->panels.push_back(out.help9new);
  row->panels.push_back(out.firstHelp);
}

}  // namespace hud
