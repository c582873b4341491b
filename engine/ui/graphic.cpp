/*
 * Turns a fill setting into a polygon on the unit square, then maps that polygon onto the screen
 * as a triangle fan for the draw list. Image::draw runs the whole path: it picks a texture,
 * converts its rectangle to screen space and hands the result of fillPolygon to addShape. Nothing
 * is kept between calls, so each draw works its polygon out again.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

UIRect& Graphic::rect() const {
  UIRect* r = gameObject().getComponent<UIRect>();
  assert(r && "a UI graphic needs a UIRect on its object");
  return *r;
}

std::vector<Vec2> fillPolygon(FillMethod m, float amount) {
  float a = clamp01(amount);
  // None ignores the amount, so this comes before the empty check: None with amount 0 still gives
  // the full square.
  if (m == FillMethod::None) a = 1;
  if (a <= 0) return {};
  switch (m) {
    case FillMethod::None:
      return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    case FillMethod::Horizontal:
      return {{0, 0}, {a, 0}, {a, 1}, {0, 1}};
    case FillMethod::Vertical:
      return {{0, 0}, {1, 0}, {1, a}, {0, a}};
    case FillMethod::Radial: {
      // Clockwise from 12 o'clock: the centre, then the square's edge out to the swept angle,
      // through every corner passed on the way.
      auto edge = [](float angle) {
        Vec2 d{std::sin(angle), std::cos(angle)};
        float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vec2{0.5f + d.x * t, 0.5f + d.y * t};
      };
      float end = a * 2 * kPi;
      std::vector<Vec2> p{{0.5f, 0.5f}, {0.5f, 1}};
      // At amount 0.5 the end is 180 degrees: the corners at 45 and 135 go in, those at 225 and
      // 315 do not.
      for (int corner = 0; corner < 4; ++corner) {
        float at = (float(corner) * 2 + 1) * kPi / 4;
        if (at < end) p.push_back(edge(at));
      }
      p.push_back(edge(end));
      return p;
    }
  }
  return {};
}

void addShape(DrawList& out, Texture* tex, Rect s, Rect uv, const std::vector<Vec2>& poly, Color c, float radius) {
  if (poly.size() < 3 || c.a <= 0) return;
  const std::vector<Vec2> whole = fillPolygon(FillMethod::None, 1);
  if (tex == whiteTexture().get() && poly == whole) return out.addPlainRect(s, c, radius);
  std::vector<UiVertex> v;
  std::vector<uint32_t> idx;
  Vec2 half{s.width * 0.5f, s.height * 0.5f};
  float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  uint32_t col = c.rgba8();
  for (Vec2 p : poly) {
    UiVertex x{};
    x.position = {s.x + p.x * s.width, s.y + p.y * s.height};
    x.uv = {uv.x + p.x * uv.width, uv.y + p.y * uv.height};
    x.color = col;
    // Measured from the centre of the whole rectangle even for a partial fill, to match the full
    // half size in `shape`.
    x.local = {(p.x - 0.5f) * s.width, (p.y - 0.5f) * s.height};
    x.shape = {half.x, half.y, r, 0};
    x.kind = float(UiShape::Image);
    v.push_back(x);
  }
  for (uint32_t k = 1; k + 1 < poly.size(); ++k) idx.insert(idx.end(), {0, k, k + 1});
  out.add(tex, v, idx);
}

void Image::draw(DrawList& out, Rect r, float scale) const {
  Texture* tex = sprite ? sprite.get() : whiteTexture().get();
  addShape(out, tex, ui::canvasToScreen(r), uvRect, fillPolygon(fillMethod, fillAmount), drawColor(), cornerRadius * scale);
}

}  // namespace eng
