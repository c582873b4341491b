// A UI text: UTF-8, size in canvas units per em, colour, alignment in its rectangle, optional
// outline and drop shadow.
#pragma once

#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace eng {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string t, float size = 32, TextAlign a = TextAlign::Center) : text(std::move(t)), fontSize(size), alignment(a) {
    raycastTarget = false;
  }

  std::string text;
  float fontSize = 32;
  TextAlign alignment = TextAlign::Center;
  bool wrap = false;
  Color outlineColor = Color::black();
  float outlineWidth = 0;         // canvas units; 0: none
  Color shadowColor = Color::black().withAlpha(0.5f);
  Vec2 shadowOffset{0, 0};        // canvas units; 0,0: no shadow

  void draw(DrawList& out, Rect r, float scale) const override;
};

// Appends text in screen pixels (what Text and the immediate-mode labels draw).
void addText(DrawList& out, std::string_view text, float sizePx, Rect screen, TextAlign align, Color color,
             bool wrap = false, float outlinePx = 0, Color outline = Color::black(), Vec2 shadowPx = {},
             Color shadow = Color::black().withAlpha(0.5f));

}  // namespace eng
