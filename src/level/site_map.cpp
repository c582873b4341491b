#include "src/level/site_map.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "src/level/health.h"

namespace {

MapShape shapeOf(const MapMark& m) {
  const eng::Transform& t = m.transform();
  eng::Vec3 p = t.position();
  MapKind kind = m.gameObject().getComponent<Playerfail>() ? MapKind::Hazard : m.kind;
  return {kind, {p.x, p.z}, m.size, mapHeading(t.forward())};
}

}  // namespace

std::vector<MapShape> mapShapes(std::span<eng::GameObject* const> roots) {
  std::vector<MapShape> out;
  for (eng::GameObject* root : roots)
    if (root && root->activeInHierarchy())
      for (const MapMark* m : root->getComponentsInChildren<MapMark>()) out.push_back(shapeOf(*m));
  return out;
}

MapFrame fitFrame(const std::vector<MapShape>& shapes, eng::Vec2 fallback) {
  if (shapes.empty()) return {fallback, 100};
  float inf = std::numeric_limits<float>::max();
  eng::Vec2 lo{inf, inf}, hi{-inf, -inf};
  for (const MapShape& s : shapes) {
    // The rectangle's reach on each axis, turned by its heading.
    float c = std::fabs(std::cos(s.heading)), n = std::fabs(std::sin(s.heading));
    eng::Vec2 r{(s.size.x * c + s.size.y * n) / 2, (s.size.x * n + s.size.y * c) / 2};
    lo = {std::min(lo.x, s.centre.x - r.x), std::min(lo.y, s.centre.y - r.y)};
    hi = {std::max(hi.x, s.centre.x + r.x), std::max(hi.y, s.centre.y + r.y)};
  }
  constexpr float kMargin = 1.12f, kLeast = 30;  // room round the edge; a tiny site is not a close-up
  float half = std::max({hi.x - lo.x, hi.y - lo.y, kLeast}) / 2 * kMargin;
  return {(lo + hi) * 0.5f, half};
}

eng::Vec2 onMap(const MapFrame& frame, eng::Vec3 site, float reach) {
  assert(frame.half > 0 && reach > 0);
  float k = reach / frame.half;
  // A body thrown out of the world (not a number) is drawn at the centre, not off the map.
  auto fit = [&](float v) { return std::isfinite(v) ? std::clamp(v * k, -reach, reach) : 0.0f; };
  return {fit(site.x - frame.centre.x), fit(site.z - frame.centre.y)};
}

float mapHeading(eng::Vec3 forward) { return std::atan2(forward.x, forward.z); }
