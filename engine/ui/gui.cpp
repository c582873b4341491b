/*
 * Appends immediate-mode panels and labels to the UiSystem's overlay list, converting canvas units
 * to screen units on the way. Outside the repaint pass both calls return at once, so GUI code may
 * run several times a frame without drawing twice.
 */
#include "engine/ui/gui.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace eng {

namespace {
bool repainting() { return World::current().currentGuiPass() == GuiPass::Repaint; }
}  // namespace

void gui::box(Rect rect, Color color, float radius) {
  if (!repainting()) return;
  addShape(World::current().module<UiSystem>().overlay(), whiteTexture().get(), ui::canvasToScreen(rect), {},
           fillPolygon(FillMethod::None, 1), color, radius * ui::canvasScale());
}

void gui::label(Rect rect, std::string_view text, const Style& s) {
  if (!repainting()) return;
  UiSystem& ui = World::current().module<UiSystem>();
  // Added before the text so that the panel lies beneath it.
  if (s.background.a > 0) box(rect, s.background, 6);
  float scale = ui::canvasScale();
  addText(ui.overlay(), text, s.fontSize * scale, ui::canvasToScreen(rect), s.alignment, s.color, false,
          s.outlineWidth * scale, s.outlineColor);
  ui.countOverlayLabel();
}

}  // namespace eng
