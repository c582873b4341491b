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

MapFrame followFrame(const MapFrame& site, eng::Vec2 vehicle, float half) {
  assert(half > 0);
  if (site.half <= half) return site;
  // As far from the site's centre as keeps the window inside the site's square; a vehicle thrown
  // out of the world (not a number) is looked for at the centre.
  float room = site.half - half, leash = half * kFollowKeep;
  auto keep = [&](float v) {
    if (!std::isfinite(v)) return 0.0f;
    return std::clamp(std::clamp(v, -room, room), v - leash, v + leash);
  };
  return {site.centre + eng::Vec2{keep(vehicle.x - site.centre.x), keep(vehicle.y - site.centre.y)}, half};
}

MapFrame glideFrame(const MapFrame& shown, const MapFrame& target, float maxStep) {
  assert(maxStep >= 0);
  eng::Vec2 d = target.centre - shown.centre;
  float len = d.length();
  if (!std::isfinite(len)) return target;
  eng::Vec2 centre = len <= maxStep ? target.centre : shown.centre + d * (maxStep / len);
  float half = shown.half + std::clamp(target.half - shown.half, -maxStep, maxStep);
  return {centre, half};
}

eng::Vec2 clearOfLabel(eng::Vec2 at, float markerHalf, eng::Vec2 labelCentre, eng::Vec2 labelHalf) {
  bool under = std::fabs(at.x - labelCentre.x) < labelHalf.x + markerHalf;
  float floor = labelCentre.y - labelHalf.y - markerHalf;
  if (under && at.y > floor) at.y = floor;
  return at;
}

MapPointer pointerOnMap(const MapFrame& frame, eng::Vec3 site, float reach) {
  assert(frame.half > 0 && reach > 0);
  eng::Vec2 d{site.x - frame.centre.x, site.z - frame.centre.y};
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) return {};
  float k = reach / frame.half, far = std::max(std::fabs(d.x), std::fabs(d.y)) * k;
  if (far <= reach) return {d * k, false, 0};
  // Shrunk along its own line onto the square's edge, so the pointer shows the true direction.
  return {d * (reach / far * k), true, std::atan2(d.x, d.y)};
}

eng::Vec2 onMap(const MapFrame& frame, eng::Vec3 site, float reach) {
  assert(frame.half > 0 && reach > 0);
  float k = reach / frame.half;
  // A body thrown out of the world (not a number) is drawn at the centre, not off the map.
  auto fit = [&](float v) { return std::isfinite(v) ? std::clamp(v * k, -reach, reach) : 0.0f; };
  return {fit(site.x - frame.centre.x), fit(site.z - frame.centre.y)};
}

float mapHeading(eng::Vec3 forward) { return std::atan2(forward.x, forward.z); }
