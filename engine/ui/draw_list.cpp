/*
 * Gathers triangles into shared vertex and index arrays and opens a new command only when the
 * texture or clip differs from the last one. Neighbouring elements thus share a draw while the
 * order is kept.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
constexpr Rect kNoClip{0, 0, -1, -1};
}

void DrawList::add(Texture* texture, const std::vector<UiVertex>& verts, const std::vector<uint32_t>& tris) {
  if (tris.empty()) return;
  Rect clip = clips_.empty() ? kNoClip : clips_.back();
  auto base = uint32_t(vertices.size());
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  if (commands.empty() || commands.back().texture != texture || !(commands.back().clip == clip))
    commands.push_back({texture, clip, uint32_t(indices.size()), 0});
  for (uint32_t i : tris) indices.push_back(base + i);
  commands.back().indexCount += uint32_t(tris.size());
}

void DrawList::pushClip(Rect r) {
  if (!clips_.empty()) {
    const Rect& c = clips_.back();
    float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    float x1 = std::min(r.x + r.width, c.x + c.width), y1 = std::min(r.y + r.height, c.y + c.height);
    // Rectangles that do not overlap must end at size zero: 0 to 100 against 150 to 200 gives -50,
    // and a negative width would mean no clip.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
}

void DrawList::popClip() {
  assert(!clips_.empty() && "popClip without pushClip");
  clips_.pop_back();
}

void DrawList::clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  clips_.clear();
}

}  // namespace eng
