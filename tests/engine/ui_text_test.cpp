// Text layout with the real font: alignment in the rectangle, line breaks and UTF-8.
#include <gtest/gtest.h>

#include "engine/ui/font.h"

using namespace eng;

namespace {

Rect bounds(const std::vector<GlyphQuad>& q) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const GlyphQuad& g : q) {
    x0 = std::min(x0, g.box.x), y0 = std::min(y0, g.box.y);
    x1 = std::max(x1, g.box.x + g.box.width), y1 = std::max(y1, g.box.y + g.box.height);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(TextLayout, AlignsTheLineInItsRectangle) {
  Font& f = Font::standard();
  ASSERT_TRUE(f.loaded());
  Rect box{100, 100, 600, 200};
  struct Case {
    TextAlign align;
    float x;  // where the ink should be: -1 at the left edge, 0 centred, 1 at the right edge
    float y;
  } cases[] = {{TextAlign::TopLeft, -1, 1}, {TextAlign::Center, 0, 0}, {TextAlign::BottomRight, 1, -1}};
  for (const Case& c : cases) {
    Rect r = bounds(f.layout("Level 12", 40, box, c.align, false));
    SCOPED_TRACE(int(c.align));
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // The edge (or centre) the alignment names, of the ink and of the box.
    float inkX = c.x < 0 ? r.x : c.x > 0 ? r.x + r.width : cx;
    float boxX = box.x + box.width * (c.x + 1) / 2;
    float inkY = c.y < 0 ? r.y : c.y > 0 ? r.y + r.height : cy;
    float boxY = box.y + box.height * (c.y + 1) / 2;
    EXPECT_NEAR(inkX, boxX, 6);
    EXPECT_NEAR(inkY, boxY, 14);  // ascent and descent leave room above and below the ink
    EXPECT_GT(r.width, 100);
  }
}

TEST(TextLayout, BreaksAtNewlinesAndWrapsAtSpaces) {
  Font& f = Font::standard();
  Rect box{0, 0, 220, 400};
  float one = bounds(f.layout("Stage", 32, box, TextAlign::TopLeft, false)).height;
  float two = bounds(f.layout("Stage\nclear", 32, box, TextAlign::TopLeft, false)).height;
  float wrapped = bounds(f.layout("Park the digger in the bay", 32, box, TextAlign::TopLeft, true)).height;
  EXPECT_NEAR(two - one, f.lineHeight(32), 8);
  EXPECT_GT(wrapped, f.lineHeight(32) * 2);
  EXPECT_LE(bounds(f.layout("Park the digger in the bay", 32, box, TextAlign::TopLeft, true)).width, 220);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
  std::string s = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x9A\x9C\xC3";  // a, ä, €, tractor, a cut-off sequence
  std::vector<uint32_t> cps;
  for (size_t i = 0; i < s.size();) cps.push_back(nextCodepoint(s, i));
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE4, 0x20AC, 0x1F69C, 0xFFFD}));
  // Accented letters take room like any other.
  Font& f = Font::standard();
  EXPECT_GT(f.width("Bagger f\xC3\xBCr Stra\xC3\x9F" "e", 30), f.width("Bagger fr Strae", 30));
}

}  // namespace
