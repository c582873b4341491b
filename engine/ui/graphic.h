// What a canvas draws: the Graphic base and Image (colour, sprite, rounded panel, fill amount).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"

namespace eng {

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  Color tint = Color::white();  // a button's state look, on top of the colour
  bool raycastTarget = true;    // hit tests see it (it blocks what is under it)

  // Draws into `out`; `r` is the element's rectangle in canvas units.
  virtual void draw(DrawList& out, Rect r, float scale) const = 0;
  // The element's rectangle; every graphic needs a UIRect on its object.
  UIRect& rect() const;
  Color drawColor() const { return color * tint; }
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(Color c, float radius = 0) : cornerRadius(radius) { color = c; }

  std::shared_ptr<Texture> sprite;  // null: plain colour
  Rect uvRect;                      // the part of the sprite shown
  float cornerRadius = 0;           // canvas units: rounded panels and buttons
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;             // 0..1: left to right, bottom to top, or clockwise from the top

  void draw(DrawList& out, Rect r, float scale) const override;
};

// The part of the unit square an image with this fill shows, as a convex polygon (or, for a
// radial fill past half, a fan about the centre) with vertices in order. Empty when nothing shows.
std::vector<Vec2> fillPolygon(FillMethod method, float amount);
// Appends a filled unit-square polygon (fan from its first vertex) mapped onto `screen`.
void addShape(DrawList& out, Texture* texture, Rect screen, Rect uv, const std::vector<Vec2>& unitPolygon, Color c,
              float radius);

}  // namespace eng
