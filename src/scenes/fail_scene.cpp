// "Fail": the level-failed screen. The red "Level Failed" ribbon over the board, a warning sign,
// the level that got away, a big Retry and a row of Home, More games and Store. failbtns flies
// everything in and answers the buttons; it changes no saved value.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/level/result_screens.h"
#include "src/scenes/prefabs/result_board.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/scenes.h"

namespace {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

// A round warning sign: yellow disc, dark rim, the warning triangle.
void warningSign(GameObject* board, float y) {
  kit::panel(board, "WarningRim", {0, y, 150, 150}, colors::Ink, 75);
  kit::gradient(board, "WarningDisc", {0, y, 136, 136}, Color::hex(0xffd23a), Color::hex(0xf5a812), 68);
  kit::label(board, "WarningMark", "\u26A0", 96, {0, y + 6, 140, 130}, colors::Ink)->shadowOffset = {};
}

}  // namespace

void buildFailScene() {
  GameObject* canvas = prefab::resultScreenBase("FailCanvas", 250);
  GameObject* handlersObject = GameObject::create("FailButtons");
  auto* handlers = handlersObject->addComponent<failbtns>();

  GameObject* board = prefab::resultBoard(canvas);
  warningSign(board, 118);
  prefab::levelLine(board, 18, "Level ", " \u2014 so close! Try again.");

  GameObject* retry = kit::element(board, "retry", {0, -64, 320, 92});
  kit::button(retry, "Retry", "\u21BB  Retry", {0, 0, 300, 88}, handlers, "Retry", {},
              {.face = colors::Orange, .text = colors::Light, .fontSize = 44, .radius = 28});

  kit::ButtonStyle row{.face = colors::Yellow, .text = colors::Ink, .fontSize = 28, .radius = 22};
  GameObject* home = kit::element(board, "home", {-212, -152, 206, 84});
  kit::button(home, "Home", "\u2302 Home", {0, 0, 200, 80}, handlers, "Home", {}, row);
  GameObject* more = kit::element(board, "more", {0, -152, 206, 84});
  kit::button(more, "More", "More games", {0, 0, 200, 80}, handlers, "More", {}, row);
  GameObject* store = kit::element(board, "store", {212, -152, 206, 84});
  kit::button(store, "Store", "Store", {0, 0, 200, 80}, handlers, "Store", {},
              {.face = colors::Blue, .text = colors::Light, .fontSize = 28, .radius = 22});

  GameObject* title = prefab::titleRibbon(canvas, "Title", "Level Failed", colors::Red);

  handlers->Title = title;
  handlers->retry = retry;
  handlers->home = home;
  handlers->more = more;
  handlers->store = store;
}
