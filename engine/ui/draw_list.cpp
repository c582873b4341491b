/*
 * Collects rectangles and triangle meshes as vertices, indices and commands, keeping the commands
 * few without changing what covers what. Both ways in end in place(), which joins a piece to an
 * earlier command of its kind when nothing in between overlaps it. Plain rectangles are split into
 * an opaque inside and a smoothed rim, and a translucent one lying wholly on a solid one is mixed
 * with its colour beforehand. That relies on the record of everything drawn since the last
 * clear().
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/texture.h"

namespace eng {

namespace {
// A negative width means no clipping. A width of zero is a real clip that lets nothing through.
constexpr Rect kNoClip{0, 0, -1, -1};
// How many commands back a piece may move to join one of its kind.
constexpr size_t kJoinReach = 32;

// Rectangles that merely share an edge, such as 0 to 10 and 10 to 20, do not overlap, so
// neighbours do not hinder joining.
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect intersect(const Rect& a, const Rect& clip) {
  if (clip.width < 0) return a;
  float x0 = std::max(a.x, clip.x), y0 = std::max(a.y, clip.y);
  float x1 = std::min(a.x + a.width, clip.x + clip.width), y1 = std::min(a.y + a.height, clip.y + clip.height);
  // Sizes stop at zero: a negative width would read as no clip at all.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Signed distance from `p` to a rounded rectangle's edge, negative inside (as the picture
// program measures it).
float roundedDistance(Vec2 p, const Rect& r, float radius) {
  // For the centre of a 100 x 40 rectangle with radius 10, qx is -40 and qy -10, which gives -10 -
  // 10 = -20: the nearest edge is 20 away.
  Vec2 half{r.width / 2, r.height / 2};
  float qx = std::fabs(p.x - r.x - half.x) - (half.x - radius), qy = std::fabs(p.y - r.y - half.y) - (half.y - radius);
  float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Whether every pixel a rounded rectangle touches (its edge smoothed over a pixel) is one the
// other covers fully: the inner one's corner centres lie deep enough inside the outer one.
bool liesWhollyOn(const Rect& inner, float innerRadius, const Rect& outer, float outerRadius) {
  // Four points are enough because the outer shape is convex: the depth between them is no less
  // than at the worst of them. An inner radius of 10 needs each centre at least 11 deep.
  float x0 = inner.x + innerRadius, y0 = inner.y + innerRadius;
  float x1 = inner.x + inner.width - innerRadius, y1 = inner.y + inner.height - innerRadius;
  for (Vec2 p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}})
    if (roundedDistance(p, outer, outerRadius) > -(innerRadius + 1)) return false;
  return true;
}
}  // namespace

Rect DrawList::currentClip() const { return clips_.empty() ? kNoClip : clips_.back(); }

// Expects the vertices in the list already and `tris` counted from its start. The search goes from
// the newest command back and stops at the first that overlaps the piece, since joining anything
// older would draw the piece beneath it.
void DrawList::place(Texture* texture, bool opaque, const std::vector<Rect>& bounds,
                     const std::vector<uint32_t>& tris) {
  Rect clip = currentClip();
  size_t at = commands.size();
  for (size_t k = commands.size(), reach = 0; k-- > 0 && reach < kJoinReach; ++reach) {
    const UiCommand& c = commands[k];
    if (c.texture == texture && c.clip == clip && c.opaque == opaque) {
      at = k;
      break;
    }
    auto hit = [&](const Rect& r) {
      return std::any_of(bounds.begin(), bounds.end(), [&](const Rect& b) { return overlaps(r, b); });
    };
    if (std::any_of(commandBounds_[k].begin(), commandBounds_[k].end(), hit)) break;
  }
  if (at == commands.size()) {
    commands.push_back({texture, clip, uint32_t(indices.size()), 0, opaque});
    commandBounds_.emplace_back();
  }
  UiCommand& c = commands[at];
  // The indices go in at the end of the joined command, so later commands move along. With two
  // commands of 6 indices, adding 6 to the first makes the second start at 12.
  indices.insert(indices.begin() + c.firstIndex + c.indexCount, tris.begin(), tris.end());
  c.indexCount += uint32_t(tris.size());
  for (size_t k = at + 1; k < commands.size(); ++k) commands[k].firstIndex += uint32_t(tris.size());
  commandBounds_[at].insert(commandBounds_[at].end(), bounds.begin(), bounds.end());
}

void DrawList::add(Texture* texture, const std::vector<UiVertex>& verts, const std::vector<uint32_t>& tris) {
  if (tris.empty()) return;
  Vec2 lo = verts.front().position, hi = lo;
  for (const UiVertex& v : verts) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  Rect bounds = intersect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, currentClip());
  // Recorded as not solid, so foldedColor() never mixes with a colour from beneath a mesh.
  drawn_.push_back({bounds, false, {}, 0, {}});
  auto base = uint32_t(vertices.size());
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  std::vector<uint32_t> shifted(tris);
  for (uint32_t& i : shifted) i += base;
  place(texture, false, {bounds}, shifted);
}

Color DrawList::foldedColor(Rect s, Color c, float radius) const {
  Rect bounds = intersect(s, currentClip());
  // The newest thing overlapping the rectangle decides: unless it is solid and carries the whole
  // shape, the colour stays translucent. White at alpha 0.5 over a grey of 0.2 becomes an opaque
  // 0.6.
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    if (!overlaps(it->bounds, bounds)) continue;
    if (!it->solid || !liesWhollyOn(s, radius, it->rect, it->radius)) return c;
    Color under = it->color;
    return {under.r + (c.r - under.r) * c.a, under.g + (c.g - under.g) * c.a, under.b + (c.b - under.b) * c.a, 1};
  }
  return c;
}

void DrawList::addPlainRect(Rect s, Color c, float radius) {
  if (c.a <= 0 || s.width <= 0 || s.height <= 0) return;
  // A radius of 50 on a 100 x 40 rectangle becomes 20, which makes the short ends half circles.
  float r = std::clamp(radius, 0.0f, std::min(s.width, s.height) / 2);
  if (c.rgba8() >> 24 != 255) c = foldedColor(s, c, r);
  bool opaque = c.rgba8() >> 24 == 255;
  Rect clip = currentClip(), bounds = intersect(s, clip);
  // A rectangle cut by the clip is not recorded as solid, because the full shape kept with it
  // would claim pixels that were never drawn.
  bool unclipped = clip.width < 0 || bounds == s;
  drawn_.push_back({bounds, opaque && unclipped, s, r, c});

  Texture* white = whiteTexture().get();
  uint32_t col = c.rgba8();
  auto quads = [&](std::initializer_list<Rect> pieces, bool solid) {
    std::vector<uint32_t> tris;
    std::vector<Rect> bounds;
    for (const Rect& p : pieces) {
      if (p.width <= 0 || p.height <= 0) continue;
      auto first = uint32_t(vertices.size());
      for (Vec2 corner :
           {Vec2{p.x, p.y}, Vec2{p.x + p.width, p.y}, Vec2{p.x + p.width, p.y + p.height}, Vec2{p.x, p.y + p.height}}) {
        UiVertex v{};
        v.position = corner;
        // Texture and local coordinates refer to the whole rectangle, not the piece, so that the
        // pieces shade as one shape.
        v.uv = {(corner.x - s.x) / s.width, (corner.y - s.y) / s.height};
        v.color = col;
        v.local = {corner.x - s.x - s.width / 2, corner.y - s.y - s.height / 2};
        v.shape = {s.width / 2, s.height / 2, r, 0};
        v.kind = float(UiShape::Image);
        vertices.push_back(v);
      }
      tris.insert(tris.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      bounds.push_back(intersect(p, clip));
    }
    if (!tris.empty()) place(white, solid, bounds, tris);
  };

  float e = std::max(r, 1.0f);  // the rim: the corners' squares and a pixel along each side
  // Translucent rectangles, and ones too small to have an inside, go out as one blended quad.
  if (!opaque || s.width <= 2 * e || s.height <= 2 * e) {
    quads({s}, false);
    return;
  }
  float x0 = s.x, y0 = s.y, x1 = s.x + s.width, y1 = s.y + s.height;
  // A 100 x 40 rectangle with radius 10 gets a 98 x 20 middle and two 80 x 9 strips, then four 10
  // x 10 corners and one-pixel sides. The pieces meet without overlapping. At radius 0 the strips
  // have no height and are skipped.
  quads({{x0 + 1, y0 + e, s.width - 2, s.height - 2 * e},
         {x0 + e, y1 - e, s.width - 2 * e, e - 1},
         {x0 + e, y0 + 1, s.width - 2 * e, e - 1}},
        true);
  quads({{x0, y0, e, e},
         {x1 - e, y0, e, e},
         {x0, y1 - e, e, e},
         {x1 - e, y1 - e, e, e},
         {x0, y0 + e, 1, s.height - 2 * e},
         {x1 - 1, y0 + e, 1, s.height - 2 * e},
         {x0 + e, y0, s.width - 2 * e, 1},
         {x0 + e, y1 - 1, s.width - 2 * e, 1}},
        false);
}

void DrawList::pushClip(Rect r) {
  // A nested clip can only narrow the one around it.
  if (!clips_.empty()) r = intersect(r, clips_.back());
  clips_.push_back(r);
}

void DrawList::popClip() {
  assert(!clips_.empty() && "popClip without pushClip");
  clips_.pop_back();
}

// The lists go together: commandBounds_ runs parallel to commands, and commands point into
// indices.
void DrawList::clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  clips_.clear();
  drawn_.clear();
  commandBounds_.clear();
}

}  // namespace eng
