// Value controls drawn by the canvas: Slider (a value between min and max, dragged by its
// handle) and Scrollbar (a position 0..1 with a handle as large as the visible share).
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace eng {

class Slider : public Graphic, public PointerHandler {
 public:
  Slider() { color = Color::hex(0x2b3340); }

  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Color fillColor = Color::hex(0xf2b01e), handleColor = Color::white();
  // Called with the new value as text ("0.75") whenever the value changes.
  MethodBinding onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds, for whole numbers); tells onValueChanged if the value changed.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;

  void draw(DrawList& out, Rect r, float scale) const override;
  bool takesPress() const override { return interactable; }
  void pointerDown(Vec2 at) override { pointerDrag(at, {}); }
  void pointerDrag(Vec2 at, Vec2 delta) override;

 private:
  float clampValue(float v) const;
  float value_ = 0;
};

class Scrollbar : public Graphic, public PointerHandler {
 public:
  Scrollbar() { color = Color::hex(0x000000, 0.25f); }

  bool vertical = true;
  float size = 0.2f;  // the handle's share of the track, 0..1
  Color handleColor = Color::hex(0xffffff, 0.8f);
  MethodBinding onValueChanged;

  // 0 shows the start of the content (top, or left), 1 the end.
  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v) { value_ = clamp01(v); }

  void draw(DrawList& out, Rect r, float scale) const override;
  bool takesPress() const override { return true; }
  void pointerDown(Vec2 at) override;
  void pointerDrag(Vec2 at, Vec2 delta) override;

 private:
  float valueAt(Vec2 at) const;
  float value_ = 0;
  float grab_ = 0;  // where on the handle the pointer took it, in value units
};

}  // namespace eng
