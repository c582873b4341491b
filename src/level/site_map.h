// What the site map knows of a level: the marks its roads, yards, bays and zones carry, the square
// of the site they span, and where a point of the site falls on a map of that square.
#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

// What a mark is on the map, which is how it is drawn (in this order, the last on top).
enum class MapKind { Yard, Road, Zone, Hazard, Bay, Wall, Obstacle };

// Put on the objects the map draws (roads, level grounds, bays, trigger zones, barriers and the
// blocks that cost health) by the props that make them: a rectangle of `size` metres (across, along the object's forward) round the object.
class MapMark : public eng::Component {
 public:
  MapKind kind = MapKind::Road;
  eng::Vec2 size{1, 1};
};

// One rectangle of the map in site metres: x east, y north; `heading` radians clockwise from north.
struct MapShape {
  MapKind kind = MapKind::Road;
  eng::Vec2 centre, size;
  float heading = 0;
};

// The square of the site the map shows: its centre and half its side, in metres.
struct MapFrame {
  eng::Vec2 centre;
  float half = 50;
};

// The shapes of the active marks under the active `roots` (null roots are skipped); a zone that
// fails the level is a hazard.
std::vector<MapShape> mapShapes(std::span<eng::GameObject* const> roots);

// The square round every shape, with a margin; a site without shapes gets 100 m round `fallback`.
MapFrame fitFrame(const std::vector<MapShape>& shapes, eng::Vec2 fallback);

// The window of the site a map that follows the vehicle shows: `half` metres each way round
// `vehicle`, moved back inside the site's square where it would show what lies beyond, so the map
// is never more empty than it has to be, but never so far that the vehicle leaves the inner
// kFollowKeep of the window (a vehicle off the site is drawn on the map, not on its edge); the
// whole site when it fits in the window.
inline constexpr float kFollowKeep = 0.85f;
MapFrame followFrame(const MapFrame& site, eng::Vec2 vehicle, float half);

// The frame a map shows moved from `shown` towards `target` by at most `maxStep` metres (its centre
// along the straight line, its half side as much), so the window glides instead of jumping.
MapFrame glideFrame(const MapFrame& shown, const MapFrame& target, float maxStep);

// `at` (a marker `markerHalf` each way round it) pushed down the map out of a label's box
// (`labelCentre`, `labelHalf` each way) that stands at the top edge: the "N" stays readable and
// the marker whole.
eng::Vec2 clearOfLabel(eng::Vec2 at, float markerHalf, eng::Vec2 labelCentre, eng::Vec2 labelHalf);

// A site position (x, z) on a map whose frame reaches `reach` units from its centre each way; held
// at the frame's edge when it lies outside, so a marker never leaves the map.
eng::Vec2 onMap(const MapFrame& frame, eng::Vec3 site, float reach);

// Where a goal is on a map (as onMap), or, when it lies beyond the frame, the point of the frame's
// edge towards it and the direction (radians clockwise from north) a pointer there shows it by.
struct MapPointer {
  eng::Vec2 at;
  bool beyond = false;
  float heading = 0;
};
MapPointer pointerOnMap(const MapFrame& frame, eng::Vec3 site, float reach);

// A heading seen from above: radians clockwise from north (+z) of the flat part of `forward`.
float mapHeading(eng::Vec3 forward);
