/*
 * Counts the pointers resting on a button and turns a release inside it into a call of a named
 * method on the bound behaviour. The press handlers keep the count, and LateUpdate picks the tint
 * from it.
 */
#include "engine/ui/button.h"

#include "engine/audio/audio.h"

namespace eng {

bool MethodBinding::call() const { return call(argument); }

bool MethodBinding::call(const std::string& arg) const {
  Behaviour* t = target.get();
  if (!t || method.empty()) return false;
  return t->callMethod(method, arg);
}

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (onClick.call()) Audio::playClick();  // pedals and steering buttons call nothing, and stay quiet
  return true;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Button::LateUpdate() {
  if (!targetGraphic) return;
  targetGraphic->tint = !interactable ? disabledColor : looksPressed() ? pressedColor : normalColor;
}

void Button::pointerDown(Vec2) {
  if (interactable) ++holders_;
}

void Button::pointerUp(Vec2, bool inside) {
  // The count may be zero here, because the press came while the button was not interactable or
  // OnDisable reset it; such a release must not click.
  if (holders_ == 0) return;
  --holders_;
  if (inside) click();
}

void Button::pointerCancel() {
  if (holders_ > 0) --holders_;
}

bool ui::click(std::string_view name) {
  GameObject* o = GameObject::find(name);
  Button* b = o ? o->getComponent<Button>() : nullptr;
  return b && b->click();
}

}  // namespace eng
