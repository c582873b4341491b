// "Fail": the level-failed screen. The red "Level Failed" ribbon over the board, a warning sign,
// the level that got away and the time used of its limit, a big Retry and a row of Home, More
// games and Store. failbtns flies everything in and answers the buttons; it changes no saved value.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/level/fail_reason.h"
#include "src/level/result_screens.h"
#include "src/menus/menu_music.h"
#include "src/scenes/prefabs/result_board.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/scenes.h"

namespace {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

// A round warning sign: yellow disc, dark rim, the warning triangle.
void warningSign(GameObject* board, float y) {
  kit::panel(board, "WarningRim", {0, y, 116, 116}, colors::Ink, 58);
  kit::gradient(board, "WarningDisc", {0, y, 104, 104}, Color::hex(0xffd23a), Color::hex(0xf5a812), 52);
  kit::label(board, "WarningMark", "\u26A0", 74, {0, y + 5, 110, 100}, colors::Ink)->shadowOffset = {};
}

// Says what ended the level, as whatever failed it recorded.
class ShowFailReason : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  void Start() override {
    if (text) text->text = failReasonText(lastFailReason);
  }
};

}  // namespace

void buildFailScene() {
  GameObject* canvas = prefab::resultScreenBase("FailCanvas", 250);
  GameObject* handlersObject = GameObject::create("FailButtons");
  auto* handlers = handlersObject->addComponent<failbtns>();
  handlersObject->addComponent<MenuMusic>();

  GameObject* board = prefab::resultBoard(canvas);
  warningSign(board, 150);
  eng::Text* reason = kit::label(board, "FailReason", "", 44, {0, 70, 600, 56}, colors::Yellow);
  board->addComponent<ShowFailReason>()->text = reason;
  prefab::levelLine(board, 28, "Level ", failEncouragement(lastFailNearness))->fontSize = 28;
  prefab::timeUsedLine(board, -4);

  GameObject* retry = kit::element(board, "retry", {0, -70, 320, 92});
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
