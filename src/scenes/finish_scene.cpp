// "Finish": the level-complete screen. The green "Level Complete!" ribbon over the board, three
// stars that pop in, the level just cleared and the time it took, a big Next and a row of Retry, Home and More games.
// Levelfinishbtns saves the progress, flies everything in and answers the buttons.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/level/level_table.h"
#include "src/level/result_screens.h"
#include "src/menus/menu_music.h"
#include "src/scenes/prefabs/rating_panel.h"
#include "src/scenes/prefabs/result_board.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/scenes.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

// After the last level there is no next one: the big button leads to the level list and says so,
// and the line says the whole site is done.
class LastLevelEnding : public eng::Behaviour {
 public:
  eng::Text *nextCaption = nullptr, *levelLine = nullptr;
  void Start() override {
    if (prefs().getInt(keys::CurrentLevel) < kLevelCount) return;
    if (nextCaption) nextCaption->text = "Level list";
    if (levelLine) levelLine->text = "Level " + std::to_string(kLevelCount) + " cleared: all done!";
  }
};

// A star with its dark slot behind it; the star itself is the element that pops in.
GameObject* starWithSlot(GameObject* board, const char* name, float x, float y, float size) {
  kit::star(board, std::string(name) + "Slot", {x, y - 4, size + 22, size + 22}, colors::Ink.withAlpha(0.9f));
  return &kit::star(board, name, {x, y, size, size}, colors::Yellow)->gameObject();
}

}  // namespace

void buildFinishScene() {
  GameObject* canvas = prefab::resultScreenBase("FinishCanvas", 40);
  GameObject* handlersObject = GameObject::create("FinishButtons");
  auto* handlers = handlersObject->addComponent<Levelfinishbtns>();
  handlersObject->addComponent<MenuMusic>();

  GameObject* board = prefab::resultBoard(canvas);
  GameObject* star1 = starWithSlot(board, "Star1", -150, 112, 104);
  GameObject* star2 = starWithSlot(board, "star2", 0, 128, 132);
  GameObject* star3 = starWithSlot(board, "star3", 150, 112, 104);
  eng::Text* levelLine = prefab::levelLine(board, 30, "Level ", " cleared!");
  prefab::timeUsedLine(board, -4);

  GameObject* next = kit::element(board, "next", {0, -70, 320, 92});
  eng::Button* nextButton = kit::button(next, "Next", "Next  \u25B6", {0, 0, 300, 88}, handlers, "Next", {},
                                        {.face = colors::Green, .text = colors::Light, .fontSize = 44, .radius = 28});
  auto* ending = board->addComponent<LastLevelEnding>();
  ending->nextCaption = nextButton->gameObject().getComponentInChildren<eng::Text>();
  ending->levelLine = levelLine;

  kit::ButtonStyle row{.face = colors::Yellow, .text = colors::Ink, .fontSize = 28, .radius = 22};
  GameObject* retry = kit::element(board, "Retry", {-212, -152, 206, 84});
  kit::button(retry, "Retrybtn", "\u21BB Retry", {0, 0, 200, 80}, handlers, "Retrybtn", {},
              {.face = colors::Orange, .text = colors::Light, .fontSize = 28, .radius = 22});
  GameObject* home = kit::element(board, "home", {0, -152, 206, 84});
  kit::button(home, "Home", "\u2302 Home", {0, 0, 200, 80}, handlers, "Home", {}, row);
  GameObject* more = kit::element(board, "more", {212, -152, 206, 84});
  kit::button(more, "More", "More games", {0, 0, 200, 80}, handlers, "More", {}, row);

  GameObject* title = prefab::titleRibbon(canvas, "Title", "Level Complete!", colors::Green);

  // The rating panel: on a canvas of its own above this screen, hidden until the ad hub opens
  // it on an "LC" request.
  prefab::buildRatingPanel(kit::makeCanvas("RatingCanvas", 50));

  handlers->Title = title;
  handlers->next = next;
  handlers->home = home;
  handlers->more = more;
  handlers->Retry = retry;
  handlers->Star1 = star1;
  handlers->star2 = star2;
  handlers->star3 = star3;
}
