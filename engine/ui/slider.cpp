/*
 * Maps pointer positions to values and back for a slider and a scrollbar. Pointer input ends in
 * setValue, which limits the value, stores it and calls onValueChanged only on a real change; draw
 * then places the handle from the stored value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
std::string valueText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}
void box(DrawList& out, Rect screen, Color c, float radius) {
  addShape(out, whiteTexture().get(), screen, {}, fillPolygon(FillMethod::None, 1), c, radius);
}
}  // namespace

float Slider::clampValue(float v) const {
  // std::clamp needs ordered limits, and sorting them lets a slider run backwards with minValue
  // above maxValue.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  v = clampValue(v);
  if (v == value_) return;
  // Stored before the call, so a handler that reads value() sees the new one.
  value_ = v;
  onValueChanged.call(valueText(v));
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0 : clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::pointerDrag(Vec2 at, Vec2) {
  if (!interactable) return;
  Rect r = rect().canvasRect();
  // The handle's centre travels the track inset by half a handle at each end.
  float handle = r.height, travel = std::max(1.0f, r.width - handle);
  // For a 200 by 20 slider the travel is 180, and a pointer 100 from the left gives (100 - 10) /
  // 180 = 0.5.
  float t = clamp01((at.x - r.x - handle * 0.5f) / travel);
  setValue(minValue + (maxValue - minValue) * t);
}

void Slider::draw(DrawList& out, Rect r, float scale) const {
  Rect s = ui::canvasToScreen(r);
  float handle = s.height, travel = std::max(1.0f, s.width - handle);
  float track = s.height * 0.36f;
  Rect bar{s.x, s.y + (s.height - track) * 0.5f, s.width, track};
  Color dim = interactable ? Color::white() : Color(0.7f, 0.7f, 0.7f, 0.6f);
  box(out, bar, drawColor() * dim, track * 0.5f);
  float hx = s.x + travel * normalizedValue();
  box(out, {bar.x, bar.y, hx + handle * 0.5f - bar.x, track}, fillColor * tint * dim, track * 0.5f);
  box(out, {hx, s.y, handle, handle}, handleColor * tint * dim, handle * 0.5f);
  (void)scale;
}

void Scrollbar::setValue(float v) {
  v = clamp01(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.call(valueText(v));
}

// The value that would centre the handle on the pointer. It may fall outside 0..1, and setValue
// clamps it. With height 100 and size 0.2, a pointer at mid-height gives (100 - 50 - 10) / 80 =
// 0.5. A handle that fills the track has no travel and gives 0.
float Scrollbar::valueAt(Vec2 at) const {
  Rect r = rect().canvasRect();
  float s = clamp01(size);
  if (vertical) {
    float len = r.height * (1 - s);
    return len <= 0 ? 0 : (r.y + r.height - at.y - r.height * s * 0.5f) / len;
  }
  float len = r.width * (1 - s);
  return len <= 0 ? 0 : (at.x - r.x - r.width * s * 0.5f) / len;
}

void Scrollbar::pointerDown(Vec2 at) {
  // On the handle: drag it from where it was taken. On the track: jump there.
  float v = valueAt(at), s = clamp01(size);
  // Half the handle's length in value units: size 0.2 gives 0.2 / 0.8 * 0.5 = 0.125.
  float halfHandle = (1 - s) > 0 ? s / (1 - s) * 0.5f : 0;
  // On the handle the offset makes v - grab_ equal the current value, so pressing it causes no
  // jump.
  grab_ = std::fabs(v - value_) <= halfHandle ? v - value_ : 0;
  setValue(v - grab_);
}

void Scrollbar::pointerDrag(Vec2 at, Vec2) { setValue(valueAt(at) - grab_); }

void Scrollbar::draw(DrawList& out, Rect r, float) const {
  Rect s = ui::canvasToScreen(r);
  float thick = vertical ? s.width : s.height;
  box(out, s, drawColor(), thick * 0.5f);
  float share = std::clamp(size, 0.05f, 1.0f);
  // Value 0 is the top and y points up, hence 1 - value_.
  Rect h = vertical ? Rect{s.x, s.y + s.height * (1 - share) * (1 - value_), s.width, s.height * share}
                    : Rect{s.x + s.width * (1 - share) * value_, s.y, s.width * share, s.height};
  box(out, h, handleColor * tint, thick * 0.5f);
}

}  // namespace eng
