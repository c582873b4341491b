/*
 * Builds the on-screen pieces a level adds for working a machine: a canvas, a park button, a task
 * panel and the slider for the arm. Boxes are given by centre and size, from the canvas corner for
 * top pieces and from the parent's centre for their children. Buttons and the slider call their
 * handlers by method name, so renaming a handler means changing the string too.
 */
#include "src/scenes/prefabs/machine_controls.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "src/menus/slider_controls.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace prefab {

using eng::GameObject;
using kit::Box;
namespace colors = kit::colors;

namespace {
constexpr float W = eng::ui::kReferenceWidth, H = eng::ui::kReferenceHeight;
}  // namespace

GameObject* levelCanvas(GameObject* levelRoot, const std::string& name) {
  GameObject* o = GameObject::create(name, levelRoot);
  o->addComponent<eng::Canvas>()->sortOrder = 11;  // the HUD draws at 10
  return o;
}

// Comes back hidden; the caller activates it when parking is possible.
GameObject* parkButton(GameObject* canvas, const std::string& name, eng::Behaviour* target, const std::string& method) {
  kit::ButtonStyle style;
  style.face = colors::Green;
  style.text = colors::Light;
  style.fontSize = 40;
  style.radius = 28;
  // Over the brake pedal, left of the accelerator and under the corner map: in reach of the thumb
  // that drives, covering none of them.
  eng::Button* b = kit::button(canvas, name, "PARK", {W - 280, 32 + 180 + 14 + 50, 200, 100}, target, method, {},
                               style);
  // Pinned to the bottom right corner, so it keeps its distance from the pedals when the screen's
  // shape differs from the reference.
  kit::anchor(&b->gameObject(), {1, 0});
  b->gameObject().setActive(false);
  return &b->gameObject();
}

GameObject* taskPanel(GameObject* canvas, const std::string& name, const std::string& title, const std::string& text,
                      eng::Behaviour* target, const std::string& method) {
  const Box box{W / 2, H / 2, 560, 380};
  GameObject* win = kit::element(canvas, name, box);
  kit::panel(win, "Edge", {0, 0, box.w, box.h}, colors::PanelEdge.withAlpha(0.96f), 28);
  kit::gradient(win, "Back", {0, 0, box.w - 8, box.h - 8}, colors::Panel.withAlpha(0.97f),
                colors::Dark.withAlpha(0.97f), 24)
      ->raycastTarget = false;
  // The band is 66 high and starts 12 below the panel's top: 190 - 12 - 33 = 145. The rest follows
  // down from it: stripes at 96, text from 57 to -73, and the button's top at -86.
  float bandY = box.h / 2 - 12 - 33;
  kit::gradient(win, "TitleBand", {0, bandY, box.w - 24, 66}, colors::Yellow, eng::Color::hex(0xf5a516), 18)
      ->raycastTarget = false;
  // The dark title on the yellow band goes without the label's shadow.
  kit::label(win, "Title", title, 36, {0, bandY, box.w - 60, 66}, colors::Ink)->shadowOffset = {};
  kit::stripes(win, "TitleStripes", {0, bandY - 49, box.w - 64, 12}, 6)->raycastTarget = false;
  eng::Text* body = kit::label(win, "Task", text, 28, {0, -8, box.w - 80, 130}, colors::Light);
  body->wrap = true;
  kit::ButtonStyle ok;
  ok.fontSize = 38;
  kit::button(win, "HelpOK", "OK", {0, -box.h / 2 + 62, 240, 84}, target, method, {}, ok);
  win->setActive(false);
  return win;
}

Slidercontrols* armSlider(GameObject* canvas, GameObject* arm, float lowest, float highest) {
  const Box box{32 + 160, 32 + 150 + 60 + 50, 320, 64};  // clear of a centred help panel
  // Pinned to the bottom left corner. The backing reaches from 80 below the group's centre to 52
  // above, taking in both captions.
  GameObject* group = kit::anchor(kit::element(canvas, "ArmControl", box), {0, 0});
  kit::panel(group, "Back", {0, -14, box.w, box.h + 68}, colors::Dark.withAlpha(0.72f), 24)->raycastTarget = false;
  kit::label(group, "Caption", "BUCKET ARM", kit::kMinHudText, {0, 34, box.w, 22}, colors::Yellow);
  // What it is for, so no one waits on it: the machine loads by itself when pushed into the load.
  kit::label(group, "ArmHint", kArmHintText, kit::kMinHudText, {0, -46, box.w - 16, 24}, colors::Light);
  GameObject* track = kit::element(group, "ArmSlider", {0, -8, box.w - 40, 44});
  auto* slider = track->addComponent<eng::Slider>();
  slider->minValue = lowest;
  slider->maxValue = highest;
  // Set before the handler is attached and without notifying, so building the slider does not move
  // the arm. Zero should lie between lowest and highest.
  slider->setValueWithoutNotify(0);
  slider->fillColor = colors::Yellow;
  // The control sits on the group, not on the track, so the returned component's object is the
  // whole panel with its captions.
  auto* control = group->addComponent<Slidercontrols>();
  control->sliderbg = slider;
  control->bigarm = arm;
  slider->onValueChanged = {control, "Slider", {}};
  return control;
}

}  // namespace prefab
