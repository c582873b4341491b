// "Settings": the sound switch, the steering the driving controls offer (a wheel or arrow
// buttons, each with its picture) and the graphics quality, on one board; Home leads back.
// SoundScript answers the switch, SettingsBtns the steering, GraphicsQualityBtns the quality.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/menus/graphics_quality.h"
#include "src/menus/settings_btns.h"
#include "src/menus/sound_toggle.h"
#include "src/scenes/prefabs/front_screen.h"
#include "src/scenes/prefabs/icons.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/scenes.h"

namespace {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

// Both are measured from the board's centre. A caption 240 wide at -370 ends at -250, and the
// leftmost control, the first quality button, begins at 110 - 231 - 73 = -194, which leaves a gap
// of 56.
constexpr float kCaptionX = -370, kControlsX = 110;

void rowCaption(GameObject* board, const std::string& name, const std::string& text, float y) {
  kit::label(board, name, text, 34, {kCaptionX, y, 240, 60}, colors::Yellow, eng::TextAlign::Left);
}

// One look of the switch, over the button's face: a coloured plate, the speaker and ON or OFF.
GameObject* soundState(GameObject* face, const std::string& name, bool on) {
  GameObject* state = kit::element(face, name, {0, 0, 300, 70});
  // The plate lies over the button's face, so it must not take the press meant for the button; the
  // icon gives it up for the same reason.
  kit::panel(state, name + "Plate", {0, 0, 300, 70}, on ? colors::Green : colors::Steel, 22)->raycastTarget = false;
  eng::Image* icon = kit::panel(state, name + "Icon", {-80, 0, 56, 56}, colors::Light);
  icon->sprite = icons::speaker(on);
  icon->raycastTarget = false;
  kit::label(state, name + "Text", on ? "ON" : "OFF", 34, {40, 0, 160, 60}, colors::Light);
  return state;
}

void soundRow(GameObject* board, float y) {
  rowCaption(board, "SoundCaption", "Sound", y);
  GameObject* handlers = GameObject::create("SoundToggle");
  auto* toggle = handlers->addComponent<SoundScript>();
  // The handler is named by text, so "Musicon" must match the name SoundScript answers to; the
  // compiler does not check it.
  eng::Button* b = kit::button(board, "SoundBtn", "", {kControlsX - 130, y, 300, 78}, toggle, "Musicon", {},
                               {.face = colors::Steel, .radius = 22});
  GameObject* face = &b->targetGraphic->gameObject();
  toggle->Soundon = b;
  // Both looks are built at the same spot and neither is hidden here; the script holds both
  // objects, since only one of them fits the switch at a time.
  toggle->onTexture = soundState(face, "SoundOn", true);
  toggle->OffTexture = soundState(face, "SoundOff", false);
}

// A steering card: the picture over its name; it lights up while it is the mode in use.
eng::Button* steeringCard(GameObject* board, const std::string& name, const std::string& caption, float x, float y,
                          const std::shared_ptr<eng::Texture>& picture, SettingsBtns* handlers) {
  // The card's name is also the name of its handler in SettingsBtns, so "Steering" and "Arrows"
  // cannot be changed like labels. The text the player reads is the caption.
  eng::Button* card = kit::button(board, name, "", {x, y, 250, 160}, handlers, name, {}, {.radius = 24});
  GameObject* face = &card->targetGraphic->gameObject();
  eng::Image* img = kit::panel(face, name + "Picture", {0, 18, 150, 100}, Color::white());
  img->sprite = picture;
  img->raycastTarget = false;
  kit::label(face, name + "Text", caption, 28, {0, -56, 230, 40}, colors::Light);
  return card;
}

void steeringRow(GameObject* board, float y) {
  rowCaption(board, "SteeringCaption", "Steering", y);
  GameObject* handlersObject = GameObject::create("SteeringButtons");
  auto* handlers = handlersObject->addComponent<SettingsBtns>();
  auto* row = handlersObject->addComponent<kit::ChoiceRow>();
  eng::Button* wheel = steeringCard(board, "Steering", "Wheel", kControlsX - 145, y, icons::steeringWheel(), handlers);
  eng::Button* arrows = steeringCard(board, "Arrows", "Arrows", kControlsX + 145, y, icons::arrowButtons(), handlers);
  // The row gets a test rather than a result, so the mode is read anew each time the test runs.
  row->add(wheel, [] { return eng::mobileControlMode.get() == eng::kSteeringWheel; });
  row->add(arrows, [] { return eng::mobileControlMode.get() == eng::kTouchButtons; });
}

void graphicsRow(GameObject* board, float y) {
  rowCaption(board, "GraphicsCaption", "Graphics", y);
  GameObject* handlersObject = GameObject::create("GraphicsButtons");
  auto* handlers = handlersObject->addComponent<GraphicsQualityBtns>();
  auto* row = handlersObject->addComponent<kit::ChoiceRow>();
  // Four buttons 154 apart are centred on kControlsX when the first stands one and a half steps, 3
  // * 77 = 231, to its left: -121, 33, 187 and 341. Another number of choices needs another
  // offset.
  float x = kControlsX - 3 * 77;
  for (std::string_view choice : GraphicsQualityBtns::kChoices) {
    std::string name(choice);
    // One text serves as caption, handler name and the value compared with the stored quality, so
    // changing a choice changes all three.
    eng::Button* b = kit::button(board, "Quality" + name, name, {x, y, 146, 64}, handlers, name, {},
                                 {.fontSize = 26, .radius = 20});
    // The name is captured by value because it ends with this pass of the loop, while the row
    // keeps the test.
    row->add(b, [name] { return GraphicsQualityBtns::stored() == name; });
    x += 154;
  }
}

}  // namespace

void buildSettingsScene() {
  GameObject* title = nullptr;
  GameObject* canvas = prefab::frontScreen("Settings", "Settings", 160, &title);
  GameObject* board = prefab::board(canvas, "SettingsBoard", {640, 330, 1040, 400});
  // The heights leave the rows clear of each other: the switch covers 89 to 167, the steering
  // cards -72 to 88 and the quality buttons -162 to -98, within the board's -200 to 200.
  soundRow(board, 128);
  steeringRow(board, 8);
  graphicsRow(board, -130);
  prefab::homeButton(canvas, GameObject::create("SettingsButtons")->addComponent<prefab::BackToMenu>());
}
