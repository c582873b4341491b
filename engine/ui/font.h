// The UI font (DejaVu Sans) as signed-distance glyphs in one atlas, so any size, an outline and a
// shadow come from the same glyphs. Glyphs are made on first use; metrics need no GPU.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace eng {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// One glyph placed for drawing: where (pixels) and which part of the atlas.
struct GlyphQuad {
  Rect box;
  Rect uv;
};

class Font {
 public:
  // The font every UI text uses, loaded from GW_FONT_PATH on first use.
  static Font& standard();
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool loaded() const { return data_ != nullptr; }
  // Advance of a line of text at `size` pixels per em (kerning included).
  float width(std::string_view utf8, float size);
  float lineHeight(float size) const;
  float ascent(float size) const { return ascent_ * size; }
  float descent(float size) const { return descent_ * size; }  // negative: below the baseline
  // Distance-field units per pixel at `size`: converts an outline width to the shader's scale.
  float distanceUnitsPerPixel(float size) const;
  Texture& atlas() { return *atlas_; }

  // Makes a glyph ahead of its first use (its pixels go into the atlas now).
  void prepare(uint32_t codepoint) { glyph(codepoint); }
  // Starts drawing these glyphs' distance fields on `threads` worker threads; each goes into the
  // atlas when first used (waiting for its worker if need be). For the first frame's texts.
  void bakeAhead(std::u32string codepoints, int threads);
  // Places `utf8` in `box` (pixels, y up); `\n` breaks lines and `wrap` breaks at spaces too.
  std::vector<GlyphQuad> layout(std::string_view utf8, float size, Rect box, TextAlign align, bool wrap);

 private:
  struct Glyph {
    int index = 0;
    float advance = 0;         // in em
    Rect box;                  // em, relative to the pen on the baseline
    Rect uv;
    bool drawn = false;        // has pixels in the atlas
  };
  // A glyph's metrics and distance field, made from the font alone (safe on any thread).
  struct Baked {
    int index = 0;
    float advance = 0;
    int w = 0, h = 0, xo = 0, yo = 0;
    std::vector<unsigned char> sdf;  // rows top-down, empty for a space
  };
  const Glyph& glyph(uint32_t codepoint);
  Baked bake(uint32_t codepoint) const;
  const Glyph& place(uint32_t codepoint, const Baked& b);
  float kern(int a, int b) const;
  std::vector<std::string_view> lines(std::string_view text, float size, float maxWidth, bool wrap);

  const unsigned char* data_ = nullptr;  // the font file, mapped (see Info)
  struct Info;
  std::unique_ptr<Info> info_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::vector<std::shared_future<std::vector<Baked>>> ahead_;          // bakeAhead's workers
  std::unordered_map<uint32_t, std::pair<size_t, size_t>> aheadOf_;    // worker and place in its list
  std::shared_ptr<Texture> atlas_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  float ascent_ = 0.8f, descent_ = -0.2f, gap_ = 0;
};

// Decodes one UTF-8 code point at `i` and moves past it; malformed bytes read as U+FFFD.
uint32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace eng
