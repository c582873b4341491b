// The dressing round a level's play area: site cabins, fences with banners, stacked materials,
// cones, parked machines and light towers at its edges, tower cranes and tree clumps beyond them,
// and distant buildings and hills on the horizon, so no view from the course is an empty plain.
// Planned from what the level already holds (its roads, bays, zones and yards, what stands on
// them, the route its machine drives), seeded so each site differs, and kept clear of all of it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class GameObject;
}

namespace prefab {

// An oriented rectangle on the ground (x, z): its centre, half its size across and along
// `heading` (radians from +z towards +x).
struct GroundRect {
  eng::Vec2 centre, half;
  float heading = 0;
};
struct GroundCircle {
  eng::Vec2 centre;
  float radius = 0;
};

// What the dressing keeps off, and the play area it dresses round.
struct SiteFootprint {
  eng::Vec2 lo, hi;                   // the play area's box on the ground
  std::vector<GroundRect> rects;      // roads, bays, zones, yards, walls
  std::vector<GroundCircle> circles;  // what already stands on the site
  std::vector<eng::Vec2> route;       // the way the level's machine drives, in order
};

// Each kind of piece and how far round its spot it reaches.
enum class Dressing { Cabin, Fence, Stack, Cones, Machine, LightTower, Trees, Crane, Building, Hill };
float reachOf(Dressing kind, float scale);

struct DressingPiece {
  Dressing kind;
  eng::Vec2 at;
  float yaw = 0;    // degrees about up
  float scale = 1;  // of the kind's usual size
  int variant = 0;  // colours and shape within the kind
};

// The footprint of a level: the marks (roads, bays, zones, yards, walls) and standing meshes
// under `level` (inactive ones too: later turns of a level show them) and under the `shared`
// scenery it shows, and the `route`. The play area is the box round the route and the level's
// own marks and meshes.
SiteFootprint footprintOf(eng::GameObject* level, std::span<eng::GameObject* const> shared,
                          std::span<const eng::Vec3> route);

// Whether a piece reaching `reach` round `at` keeps off every rectangle and circle of the
// footprint and at least `routeGap` from its route.
bool clearOf(const SiteFootprint& site, eng::Vec2 at, float reach, float routeGap);

// Where the pieces go: a band along the play area's edges, a belt beyond it and a horizon ring,
// every one clear of the footprint. The same footprint and seed give the same plan.
std::vector<DressingPiece> planDressing(const SiteFootprint& site, uint32_t seed);

// Builds the planned pieces under a "Dressing" object of `parent`.
eng::GameObject* buildDressing(eng::GameObject* parent, std::span<const DressingPiece> pieces);

// Plans and builds a level's dressing under `level`, seeded by `seed` (the level's number).
void dressSite(eng::GameObject* level, std::span<eng::GameObject* const> shared, std::span<const eng::Vec3> route,
               uint32_t seed);

}  // namespace prefab
