/*
 * Assembles the frame that front-end screens share. frontScreen makes the backdrop, music, canvas,
 * veil and title sign, and the canvas it returns is what board and homeButton build on. The Home
 * button and the back key both act on the one target passed in; BackToMenu can be that target,
 * since it registers a "Home" method that is reached by name.
 */
#include "src/scenes/prefabs/front_screen.h"

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/menus/back_key.h"
#include "src/menus/menu_music.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/prefabs/yard_backdrop.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

BackToMenu::BackToMenu() { method("Home", &BackToMenu::Home); }

void BackToMenu::Home() { goThroughLoading(scenes::MenuNew); }

GameObject* frontScreen(const std::string& name, const std::string& heading, float cameraAngle, GameObject** title) {
  yardBackdrop({.angle = cameraAngle, .radius = 32, .height = 14, .degreesPerSecond = 2, .fieldOfView = 46,
                .lookAt = {0, 0, 0}});
  GameObject::create(name + "Music")->addComponent<MenuMusic>();

  GameObject* canvas = kit::makeCanvas(name + "Canvas");
  eng::Image* veil = kit::gradient(canvas, name + "Veil", {640, 360, 1280, 720}, colors::Dark.withAlpha(0.5f),
                                   colors::Dark.withAlpha(0.8f));
  // It covers the whole screen, so it must let taps through to what lies beneath.
  veil->raycastTarget = false;
  kit::fillScreen(&veil->gameObject());

  // Below the top banner strip, where the adverts put it.
  GameObject* sign = kit::anchor(kit::element(canvas, "Title", {640, 720 - kit::kTopStrip - 50, 520, 100}), {0.5f, 1});
  // The plate is 506 by 86 inside this 520 by 100, which leaves a rim of 7 all round.
  kit::panel(sign, "TitleRim", {0, 0, 520, 100}, colors::Ink, 26);
  kit::gradient(sign, "TitleBoard", {0, 0, 506, 86}, Color::hex(0xffd23a), Color::hex(0xf5a812), 20);
  eng::Text* text = kit::label(sign, "TitleText", heading, 54, {0, 2, 480, 80}, colors::Ink);
  text->shadowColor = Color::white().withAlpha(0.35f);
  if (title) *title = sign;
  return canvas;
}

GameObject* board(GameObject* canvas, const std::string& name, const kit::Box& box) {
  GameObject* b = kit::element(canvas, name, box);
  // Drawn first and 10 lower than the rim of the same size, so only its foot shows, as a shadow.
  kit::panel(b, name + "Shadow", {0, -10, box.w + 8, box.h + 8}, Color::black().withAlpha(0.35f), 34);
  kit::panel(b, name + "Rim", {0, 0, box.w + 8, box.h + 8}, colors::Ink, 34);
  kit::gradient(b, name + "Plate", {0, 0, box.w - 8, box.h - 8}, colors::PanelEdge, colors::Panel, 28);
  // Centred 20 above the foot: on a box 400 high that is y = -200 + 20 = -180.
  kit::stripes(b, name + "Band", {0, -box.h / 2 + 20, box.w - 60, 14}, 4);
  return b;
}

GameObject* homeButton(GameObject* canvas, eng::Behaviour* target) {
  GameObject* home = kit::anchor(kit::element(canvas, "home", {150, 78, 240, 90}), {0, 0});
  kit::button(home, "Home", "\u2302 Home", {0, 0, 220, 84}, target, "Home", {},
              {.face = colors::Yellow, .text = colors::Ink, .fontSize = 32, .radius = 22});
  home->addComponent<BackKey>()->target = target;
  return home;
}

}  // namespace prefab
