/*
 * Puts together a plain screen from back to front: a slowly turning view of the yard, a darkening
 * veil, then a title sign, a text board and a Home button on one canvas. The button finds its
 * action by name on a separate handler object, which leaves for the menu through the loading
 * screen. The caller gets the board back and hangs its own content on it.
 */
#include "src/scenes/prefabs/plain_screen.h"

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/prefabs/yard_backdrop.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

// The button in plainScreen asks for "Home" as a string, so this name and that one must change
// together.
BackToMenu::BackToMenu() { method("Home", &BackToMenu::Home); }

void BackToMenu::Home() { goThroughLoading(scenes::MenuNew); }

GameObject* plainScreen(const std::string& name, const std::string& title, const std::string& line, float cameraAngle) {
  yardBackdrop({.angle = cameraAngle, .radius = 32, .height = 14, .degreesPerSecond = 2, .fieldOfView = 46,
                .lookAt = {0, 0, 0}});
  GameObject* handlersObject = GameObject::create(name + "Buttons");
  auto* handlers = handlersObject->addComponent<BackToMenu>();

  GameObject* canvas = kit::makeCanvas(name + "Canvas");
  eng::Image* veil = kit::gradient(canvas, name + "Veil", {640, 360, 1280, 720}, colors::Dark.withAlpha(0.5f),
                                   colors::Dark.withAlpha(0.8f));
  // The veil spans the whole screen, so it must not take taps itself.
  veil->raycastTarget = false;
  kit::fillScreen(&veil->gameObject());

  GameObject* sign = kit::anchor(kit::element(canvas, "Title", {640, 640, 520, 100}), {0.5f, 1});
  kit::panel(sign, "TitleRim", {0, 0, 520, 100}, colors::Ink, 26);
  kit::gradient(sign, "TitleBoard", {0, 0, 506, 86}, Color::hex(0xffd23a), Color::hex(0xf5a812), 20);
  eng::Text* heading = kit::label(sign, "TitleText", title, 54, {0, 2, 480, 80}, colors::Ink);
  heading->shadowColor = Color::white().withAlpha(0.35f);

  GameObject* board = kit::element(canvas, name + "Board", {640, 350, 760, 340});
  kit::panel(board, name + "BoardRim", {0, 0, 768, 348}, colors::Ink, 34);
  // The plate is 16 smaller than the rim each way, which leaves an 8 wide ink border showing all
  // round.
  kit::gradient(board, name + "BoardPlate", {0, 0, 752, 332}, colors::PanelEdge, colors::Panel, 28);
  kit::stripes(board, name + "BoardBand", {0, -142, 700, 14}, 4);
  kit::label(board, name + "BoardText", line, 32, {0, 0, 700, 200}, colors::Muted)->wrap = true;

  GameObject* home = kit::anchor(kit::element(canvas, "home", {150, 78, 240, 90}), {0, 0});
  kit::button(home, "Home", "\u2302 Home", {0, 0, 220, 84}, handlers, "Home", {},
              {.face = colors::Yellow, .text = colors::Ink, .fontSize = 32, .radius = 22});
  return board;
}

}  // namespace prefab
