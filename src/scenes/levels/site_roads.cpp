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

std::string helpText(int level) {
  switch (level) {
    case 1: return "Drive the dump truck out of the depot, follow the site road and park it in the marked bay.";
    case 2: return "Roll the fresh asphalt all the way to the end of the section. Keep out of the ditches!";
    case 3: return "Back the truck down the lane into the tight bay. Every crash costs health.";
    case 4: return "Park beside the excavator and let it load three scoops into the bed.";
    case 5: return "Lay the asphalt strip and reach the end before the hot mix sets.";
    case 6: return "Lift the boulder with the dozer's bucket and drop it on the heap.";
    case 7: return "Pour concrete at the first bay, then at the second one behind the gates.";
    case 8: return "Collect the ten material crates around the site.";
    case 9: return "Cross the unfinished bridge, laying its ground as you go.";
    case 10: return "Take the highway through the traffic to the site and park.";
    case 11: return "Get loaded by the excavator, then drive the load to the finish.";
    case 12: return "Park under the crane so it can lift the pipes off.";
    case 13: return "Roll the new road as its sections appear under you.";
    case 14: return "Bring the container to the quay; the ship takes it from there.";
    default: return "Follow the arrows and finish the job before the time runs out.";
  }
}
