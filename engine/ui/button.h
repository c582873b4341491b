// Buttons: a press-and-release over the button calls a method by name on a target behaviour, the
// way the scenes wire their menus: button->onClick = {levelMenu, "OpenLevel", "3"}.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

// A method of a behaviour, named, with a text argument for methods that take one.
struct MethodBinding {
  Ref<Behaviour> target;
  std::string method;
  std::string argument;
  // Calls it if the target is alive; false when nothing ran.
  bool call() const;
  bool call(const std::string& argumentOverride) const;
};

class Button : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::white();
  Color pressedColor = Color(0.78f, 0.78f, 0.78f);
  Color disabledColor = Color(0.62f, 0.62f, 0.62f, 0.55f);
  Graphic* targetGraphic = nullptr;  // tinted by state; the graphic on this object if unset
  MethodBinding onClick;
  // Drawn pressed though no pointer holds it: another input does what the button does (a key
  // that drives like a pedal), so the screen shows it.
  bool heldElsewhere = false;

  // What a tap does: the click, if the button is interactable, enabled and active, with a click
  // sound when it ran a method. Returns whether it clicked.
  bool click();
  // A pointer that went down on the button is still down (pedals, steering buttons).
  bool held() const { return holders_ > 0 && interactable && isActiveAndEnabled(); }
  // Drawn pressed: held, or held elsewhere.
  bool looksPressed() const { return interactable && (holders_ > 0 || heldElsewhere); }

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override { holders_ = 0; }

  bool takesPress() const override { return true; }
  void pointerDown(Vec2 at) override;
  void pointerUp(Vec2 at, bool inside) override;
  void pointerCancel() override;

 private:
  int holders_ = 0;
};

namespace ui {
// Clicks the button on the first active object of that name, as a tap would; false when there
// is none or it did not click. For tests and tools that drive the menus.
bool click(std::string_view objectName);
}  // namespace ui

}  // namespace eng
