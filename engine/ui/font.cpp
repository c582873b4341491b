/*
 * Turns UTF-8 text into positioned quads that sample one distance-field atlas. Laying text out
 * splits it into lines, measures each one, then walks it glyph by glyph. A glyph missing from the
 * atlas is baked on the spot, or its worker's result is fetched, and its pixels are then copied in
 * at a pen that fills rows from the bottom. Workers only read the mapped font; the glyph table,
 * pen and atlas have no lock, so measuring and layout belong on one thread.
 */
#include "engine/ui/font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/core/run_aside.h"

namespace eng {

namespace {
// Glyphs are rendered once at this many pixels per em, with a distance field reaching
// kPad pixels either side of the outline.
constexpr float kBaseSize = 40;
constexpr int kPad = 6;
// The stored value on the outline itself, close to the 0.5 (of 255) at which the text shader puts
// the edge.
constexpr int kOnEdge = 128;
// 128 / 6 = 21.3 levels per baked pixel, so the field falls to 0 just as it reaches the padding's
// outer border.
constexpr float kDistScale = float(kOnEdge) / float(kPad);
// The atlas: rows of glyphs about 46 pixels high, some 30 glyphs a row; eleven rows hold the
// game's few hundred distinct glyphs (printable ASCII is three).
constexpr int kAtlasWidth = 1024, kAtlasHeight = 512;
}  // namespace

struct Font::Info {
  stbtt_fontinfo font;
  float emScale = 0;  // font units to em
  // The file mapped read-only: only the pages the glyphs and metrics read become resident (a
  // few of its 750 kB), and nothing is copied.
  void* map = MAP_FAILED;
  size_t size = 0;
  // stb's font info keeps pointing into the mapping, so the two must end together.
  ~Info() {
    if (map != MAP_FAILED) munmap(map, size);
  }
};

// Needs i < s.size(). It moves on by at least one byte even on bad input, so decoding loops end.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return uint32_t(uint8_t(s[k])); };
  uint32_t c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte's high bits give the number of continuation bytes: 0xE2 >> 4 is 0xe, so two
  // follow.
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return 0xfffd;
  }
  // Keeps the lead byte's payload bits. E2 82 AC: 0xE2 & 0x0f = 2, then 0x82, then 0x20AC.
  c &= (0x3fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint32_t n = b(i + size_t(k));
    if ((n & 0xc0) != 0x80) {
      // Stops on the offending byte rather than after it, as it may begin a valid character.
      i += size_t(k);
      return 0xfffd;
    }
    c = (c << 6) | (n & 0x3f);
  }
  i += size_t(extra) + 1;
  return c;
}

Font& Font::standard() {
  static Font f(GW_FONT_PATH);
  return f;
}

Font::Font(const std::string& path) : info_(std::make_unique<Info>()) {
  std::vector<uint8_t> blank(size_t(kAtlasWidth) * kAtlasHeight, 0);
  // Made before the file is opened, so atlas() has a texture even when loading fails.
  atlas_ = std::make_shared<Texture>(kAtlasWidth, kAtlasHeight, TextureFormat::R8, std::move(blank));
  atlas_->repeat = false;
  atlas_->mipmaps = false;
  if (int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      info_->size = size_t(st.st_size);
      info_->map = mmap(nullptr, info_->size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
  }
  auto* bytes = info_->map == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(info_->map);
  if (!bytes || !stbtt_InitFont(&info_->font, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
    logError("font '" + path + "' could not be read; texts stay empty");
    return;
  }
  // Set only once stb has accepted the file, since loaded() tests this pointer.
  data_ = bytes;
  info_->emScale = stbtt_ScaleForMappingEmToPixels(&info_->font, 1.0f);
  int a, d, g;
  stbtt_GetFontVMetrics(&info_->font, &a, &d, &g);
  ascent_ = float(a) * info_->emScale;
  descent_ = float(d) * info_->emScale;
  gap_ = float(g) * info_->emScale;
}

Font::~Font() = default;

float Font::lineHeight(float size) const { return (ascent_ - descent_ + gap_) * size; }

// One screen pixel spans kBaseSize / size baked pixels; dividing by 255 matches the 0 to 1 the
// shader samples. At size 20: 21.3 / 255 * 2 = about 0.17.
float Font::distanceUnitsPerPixel(float size) const { return kDistScale / 255.0f * kBaseSize / size; }

Font::Baked Font::bake(uint32_t cp) const {
  const stbtt_fontinfo& f = info_->font;
  Baked b;
  b.index = stbtt_FindGlyphIndex(&f, int(cp));
  // A character the font lacks shows as the replacement glyph; if that is missing too, index 0
  // remains.
  if (b.index == 0 && cp != '?') b.index = stbtt_FindGlyphIndex(&f, 0xfffd);
  int adv, lsb;
  stbtt_GetGlyphHMetrics(&f, b.index, &adv, &lsb);
  b.advance = float(adv) * info_->emScale;
  unsigned char* sdf = stbtt_GetGlyphSDF(&f, info_->emScale * kBaseSize, b.index, kPad, kOnEdge, kDistScale, &b.w, &b.h,
                                         &b.xo, &b.yo);
  if (!sdf) return b;  // a space: advance only
  b.sdf.assign(sdf, sdf + size_t(b.w) * size_t(b.h));
  stbtt_FreeSDF(sdf, nullptr);
  return b;
}

void Font::bakeAhead(std::u32string codepoints, int threads) {
  if (!loaded() || threads < 1) return;
  for (int k = 0; k < threads; ++k) {
    std::u32string share;
    // Deals the characters out in turn: with two threads, "abcd" becomes "ac" and "bd".
    for (size_t i = size_t(k); i < codepoints.size(); i += size_t(threads))
      if (!glyphs_.count(codepoints[i]) && !aheadOf_.count(codepoints[i])) share += codepoints[i];
    if (share.empty()) continue;
    // Must come before the push_back: ahead_.size() is still the index the new future will get.
    for (size_t i = 0; i < share.size(); ++i) aheadOf_[share[i]] = {ahead_.size(), i};
    // The worker gets its own copy of `share`, but uses this Font through `this`, which must
    // outlive it.
    ahead_.push_back(runAside([this, share] {
      std::vector<Baked> out;
      for (char32_t cp : share) out.push_back(bake(cp));
      return out;
    }).share());
  }
}

const Font::Glyph& Font::glyph(uint32_t cp) {
  auto it = glyphs_.find(cp);
  // Zero box width marks a glyph without pixels, which is complete as it is. One with a box but
  // not drawn lost its pixels to an atlas restart and is placed again.
  if (it != glyphs_.end() && (it->second.drawn || it->second.box.width == 0)) return it->second;
  auto ahead = aheadOf_.find(cp);
  Baked b = ahead == aheadOf_.end() ? bake(cp) : ahead_[ahead->second.first].get()[ahead->second.second];
  return place(cp, b);
}

const Font::Glyph& Font::place(uint32_t cp, const Baked& b) {
  Glyph& g = glyphs_[cp];
  g.index = b.index;
  g.advance = b.advance;
  if (b.sdf.empty()) return g;
  int w = b.w, h = b.h;
  // The spare pixel keeps bilinear sampling off the neighbour. With the pen at 990 and w = 40,
  // 1031 > 1024 starts a new row.
  if (penX_ + w + 1 > kAtlasWidth) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > kAtlasHeight) {
    // The atlas is full (thousands of distinct glyphs): start over; texts re-place on next draw.
    logWarning("glyph atlas full; starting it again");
    std::fill(atlas_->pixels().begin(), atlas_->pixels().end(), 0);
    for (auto& [k, other] : glyphs_) other.drawn = false;
    penX_ = penY_ = 1;
    rowHeight_ = 0;
  }
  // stb writes rows top-down; the atlas keeps rows bottom-up like every texture.
  auto& px = atlas_->pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[size_t(penY_ + (h - 1 - y)) * kAtlasWidth + size_t(penX_ + x)] = b.sdf[size_t(y * w + x)];
  atlas_->changed();
  // stb measures y downwards from the baseline, so the bottom edge is yo + h, negated: yo = -30, h
  // = 36 gives -6 / 40 = -0.15 em.
  g.box = {float(b.xo) / kBaseSize, -float(b.yo + h) / kBaseSize, float(w) / kBaseSize, float(h) / kBaseSize};
  g.uv = {float(penX_) / kAtlasWidth, float(penY_) / kAtlasHeight, float(w) / kAtlasWidth, float(h) / kAtlasHeight};
  g.drawn = true;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return g;
}

// Takes glyph indices, not code points, in reading order; the result is in em.
float Font::kern(int a, int b) const {
  return float(stbtt_GetGlyphKernAdvance(&info_->font, a, b)) * info_->emScale;
}

// Measures up to the first newline. Not const, because measuring may bake glyphs and put them in
// the atlas.
float Font::width(std::string_view s, float size) {
  if (!loaded()) return 0;
  float w = 0;
  int prev = -1;
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = nextCodepoint(s, i);
    if (cp == '\n') break;
    const Glyph& g = glyph(cp);
    if (prev >= 0) w += kern(prev, g.index);
    w += g.advance;
    prev = g.index;
  }
  return w * size;
}

// The results are views into `text`, which must outlive them. A trailing newline yields a final
// empty line, hence the <= below.
std::vector<std::string_view> Font::lines(std::string_view text, float size, float maxWidth, bool wrap) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    while (wrap && width(line, size) > maxWidth) {
      // Break at the last space that fits; a single long word stays whole.
      size_t cut = std::string_view::npos;
      for (size_t sp = line.find(' '); sp != std::string_view::npos; sp = line.find(' ', sp + 1)) {
        if (width(line.substr(0, sp), size) > maxWidth) break;
        cut = sp;
      }
      if (cut == std::string_view::npos) break;
      out.push_back(line.substr(0, cut));
      // Drops the space broken at, so the next line starts with a word.
      line = line.substr(cut + 1);
    }
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

std::vector<GlyphQuad> Font::layout(std::string_view text, float size, Rect box, TextAlign align, bool wrap) {
  std::vector<GlyphQuad> out;
  if (!loaded() || text.empty()) return out;
  std::vector<std::string_view> ls = lines(text, size, box.width, wrap);
  // TextAlign runs in rows of three: Right is 5, so column 2, row 1.
  int col = int(align) % 3, row = int(align) / 3;
  float lh = lineHeight(size);
  // From the first line's ascent to the last line's descent; lines() returns at least one line, so
  // the count never wraps below zero.
  float block = ascent(size) - descent(size) + lh * float(ls.size() - 1);
  float top = box.y + box.height;
  // With ascent 16, descent -4, line height 20 and two lines, block is 40. Centred in a box from 0
  // to 60, the first baseline is 30 + 20 - 16 = 34, and the text spans 50 down to 10.
  float firstBaseline = row == 0 ? top - ascent(size)
                        : row == 1 ? box.y + box.height * 0.5f + block * 0.5f - ascent(size)
                                   : box.y - descent(size) + lh * float(ls.size() - 1);
  for (size_t li = 0; li < ls.size(); ++li) {
    std::string_view line = ls[li];
    float w = width(line, size);
    float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - w) * 0.5f : box.x + box.width - w;
    float y = firstBaseline - lh * float(li);
    int prev = -1;
    for (size_t i = 0; i < line.size();) {
      const Glyph& g = glyph(nextCodepoint(line, i));
      if (prev >= 0) x += kern(prev, g.index) * size;
      // Spaces give no quad but still advance the pen.
      if (g.drawn)
        out.push_back({{x + g.box.x * size, y + g.box.y * size, g.box.width * size, g.box.height * size}, g.uv});
      x += g.advance * size;
      prev = g.index;
    }
  }
  return out;
}

}  // namespace eng
