// The site roads (the depot's road north and the road east to the bays) and the highway.
#include <cmath>

#include "engine/core/object.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"

using eng::Vec3;

void buildSiteRoads(eng::GameObject* roads) {
  prefab::road(roads, "DepotRoad", {-120, 0, -92}, {-120, 0, 24}, 9);
  // Starts at x = -124.5, the west edge of the 9 m depot road (-120 - 4.5), so the junction is
  // covered across its full width.
  prefab::road(roads, "SiteRoad", {-124.5f, 0, 20}, {-44, 0, 20}, 9, eng::TextureKind::RoadMarkings, 0.025f);
  prefab::road(roads, "YardRoad", {-80, 0, 20}, {-80, 0, 70}, 8);
  // Two rows of cones 1 m outside the depot road's edges, from z = -60 to 12, which stops short of
  // the site road's south edge at 15.5.
  for (int i = 0; i < 10; ++i) {
    prefab::cone(roads, {-125.5f, 0, -60.0f + float(i) * 8});
    prefab::cone(roads, {-114.5f, 0, -60.0f + float(i) * 8});
  }
}

namespace {

// True when a rail centred on x would reach within 8 m of a side road's centre. With 9 m half
// rails the limit is 17 m: around the junction at -40 the rails at -51 and -31 drop out, leaving a
// gap from -62 to -20.
bool nearJunction(float x, float halfLength) {
  for (float j : kNorthJunctions)
    if (std::abs(x - j) < halfLength + 8) return true;
  return false;
}

}  // namespace

void buildHighway(eng::GameObject* highway) {
  prefab::road(highway, "Highway", {-kHighwayEnd, 0, kHighwayZ}, {kHighwayEnd, 0, kHighwayZ}, 2 * kHighwayHalfWidth);
  for (float side : {-1.0f, 1.0f}) {
    // The half metre tucks the pad under the highway's end: it spans 299.5 to 335.5, so no seam
    // opens at 300.
    float x = side * (kHighwayEnd + kTurningPad / 2 - 0.5f);
    prefab::road(highway, "TurningPad", {x, 0, kHighwayZ - kTurningPad / 2}, {x, 0, kHighwayZ + kTurningPad / 2},
                 kTurningPad, eng::TextureKind::Asphalt, 0.015f);
    for (int i = 0; i < 7; ++i)
      prefab::cone(highway, {x + side * (kTurningPad / 2 + 1), 0, kHighwayZ - 15 + float(i) * 5});
  }
  // Rails of 18 m on a 20 m pitch leave 2 m between neighbours.
  const float rail = 18;
  for (float x = -kHighwayEnd + 20 + rail / 2; x < kHighwayEnd - 20; x += 20)
    if (!nearJunction(x, rail / 2))
      prefab::barrier(highway, "Guard", {x, 0, kHighwayZ + kHighwayHalfWidth + 1}, rail);
  // Street lamps on the south verge, their arms over the road.
  for (float x = -kHighwayEnd + 20; x < kHighwayEnd; x += 40)
    prefab::streetLamp(highway, {x, 0, kHighwayZ - kHighwayHalfWidth - 1.5f}, 0);
}
