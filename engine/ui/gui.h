// The immediate-mode GUI for OnGUI: calls describe what to show this frame. Drawing happens on the
// repaint pass only (the layout and input-event passes call the same code and draw nothing), over
// every canvas. Rectangles are in canvas units from the bottom left, like UI elements.
#pragma once

#include <string_view>

#include "engine/render/rect.h"
#include "engine/render/color.h"
#include "engine/ui/font.h"

namespace eng::gui {

struct Style {
  float fontSize = 24;
  Color color = Color::white();
  TextAlign alignment = TextAlign::Left;
  Color background = Color::clear();  // a panel behind the text when not clear
  float outlineWidth = 0;
  Color outlineColor = Color::black();
};

// A text in `rect`.
void label(Rect rect, std::string_view text, const Style& style = {});
// A plain panel.
void box(Rect rect, Color color, float cornerRadius = 0);

}  // namespace eng::gui
