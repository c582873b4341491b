// "MenuNew": the main menu over the circling yard. A sign-board title, a big Play button with a
// "New levels!" badge, a row of Store, Settings, Rate us and More games, the sound switch top left
// (SoundOnOffCanvas) and the exit button top right. Newmenuanim flies the seven groups in; NewMenubtns answers the
// buttons.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/level/demo.h"
#include "src/menus/main_menu.h"
#include "src/menus/menu_music.h"
#include "src/menus/sound_toggle.h"
#include "src/services/manage_notifications.h"
#include "src/scenes/prefabs/icons.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/prefabs/yard_backdrop.h"
#include "src/scenes/scenes.h"

namespace {

using eng::Color;
using eng::GameObject;
using kit::Box;
namespace colors = kit::colors;

// The title sign: a yellow board with bolts, the game's name and a hazard band under it, its rim
// (166 high) just below the top banner strip.
GameObject* titleSign(GameObject* canvas) {
  GameObject* title = kit::anchor(kit::element(canvas, "Title", {640, 720 - kit::kTopStrip - 83, 720, 190}), {0.5f, 1});
  kit::panel(title, "TitleShadow", {0, -8, 716, 166}, Color::black().withAlpha(0.3f), 30);
  kit::panel(title, "TitleRim", {0, 0, 716, 166}, colors::Ink, 30);
  kit::gradient(title, "TitleBoard", {0, 0, 700, 150}, Color::hex(0xffd23a), Color::hex(0xf5a812), 24);
  kit::stripes(title, "TitleBand", {0, -58, 700, 22});
  for (float x : {-325.0f, 325.0f})
    for (float y : {50.0f, -30.0f}) {
      kit::panel(title, "TitleBolt", {x, y, 16, 16}, Color::hex(0x9a7a20), 8);
      kit::panel(title, "TitleBoltShine", {x - 2, y + 2, 7, 7}, Color::hex(0xffe9a0), 4);
    }
  eng::Text* name = kit::label(title, "TitleText", "Groundworks", 92, {0, 14, 680, 120}, colors::Ink);
  name->shadowColor = Color::white().withAlpha(0.35f);
  name->shadowOffset = {0, -3};
  kit::panel(title, "TitleTaglinePlate", {0, -104, 330, 38}, colors::Ink.withAlpha(0.8f), 19);
  kit::label(title, "TitleTagline", "DIG  \u2022  DRIVE  \u2022  BUILD", 21, {0, -103, 320, 34}, colors::Yellow);
  return title;
}

kit::ButtonStyle roundStyle(Color face, Color text) { return {.face = face, .text = text, .fontSize = 44, .radius = 44}; }

// A round button that is its own picture: the speaker, on or off as SoundOnOffCanvas shows it.
void soundButton(GameObject* group) {
  auto* toggle = group->addComponent<SoundOnOffCanvas>();
  toggle->onTexture = icons::soundButton(true);
  toggle->OffTexture = icons::soundButton(false);
  eng::Image* picture = kit::panel(group, "SoundBtn", {0, 0, 88, 88}, Color::white());
  picture->sprite = toggle->onTexture;
  auto* b = picture->gameObject().addComponent<eng::Button>();
  b->onClick = {toggle, "Musicon", {}};
  toggle->Soundon = b;
}

}  // namespace

void buildMenuScene() {
  prefab::yardBackdrop({.angle = 130, .radius = 36, .height = 15, .degreesPerSecond = 2.5f, .fieldOfView = 46, .lookAt = {0, 0, 0}});

  GameObject* handlers = GameObject::create("MenuButtons");
  auto* btns = handlers->addComponent<NewMenubtns>();
  handlers->addComponent<DemoIdleTimer>();
  handlers->addComponent<MenuMusic>();

  GameObject* canvas = kit::makeCanvas("MenuCanvas");
  eng::Image* shade = kit::gradient(canvas, "MenuShade", {640, 360, 1280, 720}, colors::Dark.withAlpha(0.15f),
                                    colors::Dark.withAlpha(0.7f));
  shade->raycastTarget = false;
  kit::fillScreen(&shade->gameObject());

  GameObject* title = titleSign(canvas);

  // Play, with the badge over its corner.
  GameObject* play = kit::element(canvas, "play", {640, 318, 420, 140});
  kit::panel(play, "PlayRim", {0, -2, 414, 146}, colors::Ink.withAlpha(0.55f), 46);
  kit::button(play, "Play", "\u25B6  PLAY", {0, 0, 400, 132}, btns, "Play", {},
              {.face = colors::Orange, .text = colors::Light, .fontSize = 62, .radius = 40});

  GameObject* popup = kit::element(canvas, "popup", {812, 395, 200, 50});
  kit::panel(popup, "PopupRim", {0, 0, 204, 54}, colors::Light, 27);
  kit::panel(popup, "PopupBadge", {0, 0, 196, 46}, colors::Red, 23);
  eng::Text* badge = kit::label(popup, "PopupText", "New levels!", 25, {0, 1, 190, 44}, colors::Light);
  badge->shadowOffset = {0, -2};

  // The row under Play: Store and Settings on the left, Rate us and More games on the right.
  kit::ButtonStyle row{.face = colors::Yellow, .text = colors::Ink, .fontSize = 32, .radius = 22};
  GameObject* store = kit::anchor(kit::element(canvas, "store", {390, 140, 500, 90}), {0.5f, 0});
  kit::button(store, "Store", "Store", {-125, 0, 232, 86}, btns, "Store", {}, row);
  kit::button(store, "Settings", "\u2699 Settings", {125, 0, 232, 86}, btns, "Settings", {}, row);
  GameObject* rateus = kit::anchor(kit::element(canvas, "rateus", {890, 140, 500, 90}), {0.5f, 0});
  kit::button(rateus, "Rateus", "\u2605 Rate us", {-125, 0, 232, 86}, btns, "Rateus", {}, row);
  kit::button(rateus, "More", "More games", {125, 0, 232, 86}, btns, "More", {}, row);

  // The sound switch, shown by its button's picture, and the exit button, below the banner strip.
  const float cornerY = 720 - kit::kTopStrip - 48;
  GameObject* sound = kit::anchor(kit::element(canvas, "sound", {72, cornerY, 96, 96}), {0, 1});
  soundButton(sound);
  GameObject* exit = kit::anchor(kit::element(canvas, "exit", {1208, cornerY, 96, 96}), {1, 1});
  kit::button(exit, "Exitbtn", "\u2715", {0, 0, 88, 88}, btns, "Exitbtn", {}, roundStyle(colors::Red, colors::Light));

  // Room for the menu's offers, clear of Play and the top corners.
  kit::anchor(kit::element(canvas, "OffersSlot", {1160, 420, 200, 160}), {1, 0.5f});
  // The return notifications are scheduled the first time the menu opens on an install.
  eng::GameObject::create("Notifications")->addComponent<ManageNotifications>();

  auto* anim = handlers->addComponent<Newmenuanim>();
  anim->Title = title;
  anim->sound = sound;
  anim->store = store;
  anim->play = play;
  anim->exit = exit;
  anim->popup = popup;
  anim->rateus = rateus;
}
