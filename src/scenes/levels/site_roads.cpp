// The site roads (the depot's road north and the road east to the bays) and the highway.
#include "engine/core/object.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"

using eng::Vec3;

void buildSiteRoads(eng::GameObject* roads) {
  prefab::road(roads, "DepotRoad", {-120, 0, -92}, {-120, 0, 24}, 9);
  prefab::road(roads, "SiteRoad", {-124.5f, 0, 20}, {-44, 0, 20}, 9, eng::TextureKind::RoadMarkings, 0.025f);
  prefab::road(roads, "YardRoad", {-80, 0, 20}, {-80, 0, 70}, 8);
  for (int i = 0; i < 10; ++i) {
    prefab::cone(roads, {-125.5f, 0, -60.0f + float(i) * 8});
    prefab::cone(roads, {-114.5f, 0, -60.0f + float(i) * 8});
  }
}

void buildHighway(eng::GameObject* highway) {
  prefab::road(highway, "Highway", {-300, 0, 210}, {300, 0, 210}, 14);
  for (int i = 0; i < 30; ++i)
    prefab::barrier(highway, "Guard", {-290.0f + float(i) * 20, 0, 218}, 18);
}
