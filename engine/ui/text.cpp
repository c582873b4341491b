/*
 * Appends text to a draw list as textured quads. Text::draw converts canvas units to screen pixels
 * and calls addText, which lays the string out once. The same quads then go out as an optional
 * shadow and as the text itself, the shadow first so that the text covers it.
 */
#include "engine/ui/text.h"

#include <algorithm>

namespace eng {

namespace {
void addGlyphs(DrawList& out, Font& font, const std::vector<GlyphQuad>& quads, Vec2 offset, Color c, Color outline,
               float outlineUnits) {
  std::vector<UiVertex> v;
  std::vector<uint32_t> idx;
  uint32_t col = c.rgba8(), ocol = outline.rgba8();
  for (const GlyphQuad& q : quads) {
    auto base = uint32_t(v.size());
    for (int k = 0; k < 4; ++k) {
      // Corners run round the box, k = 0 to 3 giving (0,0), (1,0), (1,1), (0,1); the two triangles
      // share the diagonal from 0 to 2.
      float fx = (k == 1 || k == 2) ? 1.f : 0.f, fy = k >= 2 ? 1.f : 0.f;
      UiVertex x{};
      x.position = {q.box.x + offset.x + fx * q.box.width, q.box.y + offset.y + fy * q.box.height};
      x.uv = {q.uv.x + fx * q.uv.width, q.uv.y + fy * q.uv.height};
      x.color = col;
      x.outlineColor = ocol;
      x.shape = {outlineUnits, 0, 0, 0};
      x.kind = float(UiShape::Text);
      v.push_back(x);
    }
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  out.add(&font.atlas(), v, idx);
}
}  // namespace

void addText(DrawList& out, std::string_view text, float size, Rect screen, TextAlign align, Color color, bool wrap,
             float outlinePx, Color outline, Vec2 shadowPx, Color shadow) {
  Font& font = Font::standard();
  // A fully transparent text colour drops the outline and shadow too.
  if (text.empty() || size <= 0 || color.a <= 0) return;
  std::vector<GlyphQuad> quads = font.layout(text, size, screen, align, wrap);
  // The field reaches a few atlas pixels past the outline: wider outlines are cut to that.
  float units = std::min(outlinePx * font.distanceUnitsPerPixel(size), 0.4f);
  if (shadowPx.x != 0 || shadowPx.y != 0) addGlyphs(out, font, quads, shadowPx, shadow, shadow, units);
  addGlyphs(out, font, quads, {}, color, outline, units);
}

void Text::draw(DrawList& out, Rect r, float scale) const {
  Color c = drawColor();
  // Outline and shadow fade with the text: a shadow alpha of 0.5 under text at 0.5 is drawn at
  // 0.25.
  addText(out, text, fontSize * scale, ui::canvasToScreen(r), alignment, c, wrap, outlineWidth * scale,
          outlineColor.withAlpha(outlineColor.a * c.a), shadowOffset * scale, shadowColor.withAlpha(shadowColor.a * c.a));
}

}  // namespace eng
