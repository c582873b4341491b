// Level 19: a landslide has closed the valley road. The dozer pushes the loose rocks out of the
// cutting onto the spoil ground and parks beside it; the work goes over to the dump truck behind
// it (the camera swings across), which drives through to the excavator's bench and parks across
// its front to be loaded.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/site_notice.h"
#include "src/level/task_progress.h"
#include "src/machines/load_truck.h"
#include "src/machines/machine_handover.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/levels/notice_plate.h"
#include "src/scenes/prefabs/dozer.h"
#include "src/scenes/prefabs/excavator.h"
#include "src/scenes/prefabs/find_in_scene.h"
#include "src/scenes/prefabs/fixed_camera.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::TextureKind;
using eng::Vec3;

namespace {

constexpr float kRoadX = 250;                    // the valley road runs north here
constexpr float kCutFrom = -212, kCutTo = -176;  // the cutting the slide came down into
constexpr float kTruckHalfWidth = 1.25f;         // a rock clear of this either side of the road's line lets it by
constexpr const char *kDozerParkName = "DozerPark", *kBenchName = "Parkingtrigger";
constexpr Vec3 kDozerPark{kRoadX - 18, 0, -144};  // on the spoil ground, west of the road

// A loose rock of the slide: a real body the dozer's bucket can shove along.
GameObject* looseRock(GameObject* root, Vec3 at, float size) {
  GameObject* r = GameObject::create("SlideRock", root);
  r->transform().setPosition(at + Vec3{0, size * 0.4f, 0});
  r->transform().setLocalEulerAngles({0, size * 40, 0});
  r->addComponent<eng::Rigidbody>()->setMass(900 * size * size * size);
  r->addComponent<eng::BoxCollider>()->setSize({size * 0.95f, size * 0.8f, size * 0.95f});
  prefab::part(r, "Rock", Primitive::Sphere, {}, {size * 1.1f, size * 0.9f, size}, prefab::rock({1, 1}), {0, 20, 12});
  return r;
}

// A loose rock, and half its width.
struct Loose {
  GameObject* rock;
  float half;
};

// The landslide's bar: the share of the loose rocks out of the truck's way, shoved out of the
// north end of the cutting or off to the foot of its walls, clear of the truck's width. One left
// in the lane does not count.
void clearedBar(GameObject* root, std::vector<Loose> rocks) {
  auto* bar = root->addComponent<TaskProgress>();
  bar->caption = "Landslide cleared";
  bar->icon = TaskProgress::Icon::Course;
  // The rocks live under the level's root with the bar. What is done stays done on the bar.
  bar->measure = [rocks = std::move(rocks), best = 0.0f]() mutable {
    int out = 0;
    for (const Loose& r : rocks) {
      Vec3 p = r.rock->transform().position();
      out += p.z > kCutTo + 1 || std::abs(p.x - kRoadX) - r.half > kTruckHalfWidth ? 1 : 0;
    }
    best = std::max(best, float(out) / float(rocks.size()));
    return best;
  };
}

// The truck's bar, under `group` (it takes the bar over as the group shows): a third with each
// load the bucket empties into the bed.
void loadBar(GameObject* group, LoadTruck* loader) {
  auto* bar = group->addComponent<TaskProgress>();
  bar->caption = "Truck loaded";
  bar->icon = TaskProgress::Icon::Load;
  bar->measure = [loader = eng::Ref<LoadTruck>(loader)] { return loader ? loader->loadedShare() : 0.0f; };
}

// The bay at the excavator: the truck is loaded once it stands still in it, not as it rolls
// through; until then the driver is told to stop.
class StopToLoad : public parkingtrigger {
 protected:
  void bothInside() override {
    eng::VehicleController* v = eng::VehicleController::current();
    if (v && v->groundSpeedKmh() < kStillKmh) {
      parkingtrigger::bothInside();
      return;
    }
    const SiteNotice& now = notice::current.get();
    if (now.secondsLeft <= 0 || now.text != kStopText) notice::post(kStopText, 2);
  }

 private:
  static constexpr float kStillKmh = 2;
  static constexpr const char* kStopText = "In the bay: stop here and the excavator loads the truck.";
};

// The cutting: rock walls either side of the road, scree that came down off the west one, two
// fixed boulders that narrow the way and the loose rocks that close it.
void slide(GameObject* root) {
  std::vector<Loose> loose;
  const float mid = (kCutFrom + kCutTo) / 2, length = kCutTo - kCutFrom;
  for (float side : {-1.0f, 1.0f}) {
    prefab::solid(root, "CuttingWall", Primitive::Box, {kRoadX + side * 5.5f, 3.5f, mid}, {3, 7, length},
                  prefab::rock({length / 8, 1}));
    // Broken rock along the top and the outer side, so the walls read as a cut through the hill.
    for (int i = 0; i < 4; ++i)
      prefab::shape(root, "CuttingTop", Primitive::Sphere,
                    {kRoadX + side * (7.5f + float(i % 2)), 6, kCutFrom + 4.5f + float(i) * 9},
                    {7, 5 + float(i % 3), 11}, prefab::rock());
  }
  for (Vec3 p : {Vec3{kRoadX - 8, 5, -196}, Vec3{kRoadX - 6, 6, -188}, Vec3{kRoadX + 9, 4, -200}})
    prefab::shape(root, "Scree", Primitive::Sphere, p, {10, 6, 12}, prefab::rock());
  prefab::boulder(root, "FixedBoulder", {kRoadX - 3.1f, 0, -192}, 2.3f, false);
  prefab::boulder(root, "FixedBoulder", {kRoadX + 3.1f, 0, -190}, 2.3f, false);
  const struct {
    Vec3 at;
    float size;
  } rocks[] = {{{kRoadX, 0, -197}, 1.7f},
               {{kRoadX - 0.4f, 0, -193}, 1.5f},
               {{kRoadX + 0.4f, 0, -189.5f}, 1.8f},
               {{kRoadX, 0, -185.5f}, 1.4f}};
  for (const auto& r : rocks) loose.push_back({looseRock(root, r.at, r.size), r.size * 0.95f / 2});
  clearedBar(root, std::move(loose));
  prefab::chevronBoard(root, {kRoadX + 3, 0, -214.5f}, 180, /*pointsRight=*/false);
}

// The valley: the road up from the south, crags and pines either side, the spoil ground north of
// the junction where the slide goes, and the road east to the excavator's bench.
void valley(GameObject* root, float benchZ) {
  prefab::road(root, "ValleyRoad", {kRoadX, 0, -272}, {kRoadX, 0, benchZ + 4}, 8);
  prefab::road(root, "BenchRoad", {kRoadX - 4, 0, benchZ}, {322, 0, benchZ}, 8, TextureKind::Gravel, 0.021f);
  prefab::ground(root, "SpoilGround", {kRoadX - 4, 0.006f, benchZ + 16}, {40, 24}, TextureKind::Dirt, 6);
  for (int i = 0; i < 6; ++i) {
    float z = -270.0f + float(i) * 17;
    prefab::shape(root, "Crag", Primitive::Sphere, {kRoadX - 24 - float(i % 2) * 6, 0, z},
                  {22, 18 + float(i % 3) * 6, 18}, prefab::rock());
    prefab::shape(root, "Crag", Primitive::Sphere, {kRoadX + 22 + float(i % 3) * 5, 0, z + 8},
                  {18, 14 + float(i % 2) * 8, 20}, prefab::rock());
  }
  int n = 0;
  for (Vec3 p :
       {Vec3{kRoadX - 10, 0, -250}, Vec3{kRoadX + 9, 0, -244}, Vec3{kRoadX - 11, 0, -226}, Vec3{kRoadX + 10, 0, -222},
        Vec3{kRoadX - 14, 0, -130}, Vec3{kRoadX + 18, 0, -134}, Vec3{300, 0, -140}}) {
    prefab::tree(root, p, 9 + float(n % 3), 1 + 2 * (n % 2));  // firs in two shades
    ++n;
  }
}

void build(GameObject* root) {
  // The bench east of the junction: the excavator faces north over the road, the truck stops
  // across its front heading east, its bed under the bucket's dump point.
  prefab::Excavator digger = prefab::excavator(root, {292, 0, -167.5f}, 0);
  const eng::Quat east = eng::Quat::euler(0, 90, 0);
  Vec3 bay = digger.dumpPoint - east * (prefab::bedCentre() + Vec3{0.35f, 0, 0});
  valley(root, bay.z);
  slide(root);
  prefab::ground(root, "Bench", {bay.x, 0.007f, bay.z - 6}, {26, 22}, TextureKind::Gravel, 6);
  // The truck's goal and its bar, once the road is clear.
  GameObject* loading = GameObject::create("Loading", root);
  loading->setActive(false);
  prefab::parkingBay(loading, kBenchName, bay, {4.6f, 10}, 90)->addComponent<StopToLoad>();
  prefab::barrier(root, "BenchEnd", bay + Vec3{6.6f, 0, 0}, 6, 90);

  // The truck first, the dozer last: the one built last is the machine in play at the start.
  GameObject* truck = prefab::dumpTruck(root, "DumpTruck", {kRoadX, 0, -262}, 0);
  auto* loader = truck->addComponent<LoadTruck>();
  prefab::bedLoads(truck, loader);
  loader->DestinationCam =
      prefab::fixedCamera(root, "LoadingCamera", {bay.x - 11, 8.5f, bay.z + 13}, {bay.x, 2.5f, bay.z - 3});
  loader->VornCam = prefab::findInScene(root, "Main Camera");
  loader->controls = prefab::findInScene(root, "mobilecontrols");
  loadBar(loading, loader);
  // It shoves the slide along: nothing here is tagged for its bucket to lift.
  prefab::Dozer dozer = prefab::dozer(root, "Dozer", {kRoadX, 0, -236}, 0);

  // Beside the spoil ground the dozer's work ends and the truck's begins.
  // Out to the west side, so the guide arrow keeps leading the dozer out of the cutting.
  GameObject* park = prefab::parkingBay(root, kDozerParkName, kDozerPark, {5, 7}, 90);
  auto* handover = park->addComponent<MachineHandover>();
  handover->from = dozer.body->getComponent<eng::VehicleController>();
  handover->next = truck->getComponent<eng::VehicleController>();
  handover->reveal = loading;
  handover->warning = "Done with the dozer: park it in the bay ahead, the dump truck is next.";
  handover->message =
      "Dozer parked. You drive the dump truck now: take it through the cutting to the excavator, stop in its "
      "bay.";
  noticePlate(root);
}

}  // namespace

LevelRow level19() {
  return {.number = 19,
          .title = "Landslide",
          .help = "Clear the landslide with the dozer and park it in its bay, then stop the truck in the excavator's bay.",
          .machine = Machine::Dozer,
          .timeLimit = 200,
          .helpPanel = 19,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Hidden,
          .health2 = Show::Shown,
          .mood = SiteMood::Overcast,
          .build = build,
          // The dozer shoves the rocks up through the cutting onto the spoil ground and turns into its
          // bay; the truck follows through, turns east at the junction and parks at the excavator.
          .route = {{.position = {kRoadX, 0, -226}, .speedKmh = 12},
                    {.position = {kRoadX, 0, -200}, .speedKmh = 11},
                    {.position = {kRoadX, 0, kCutTo}, .speedKmh = 11},
                    {.position = {kRoadX, 0, -148}, .speedKmh = 11},
                    {.position = {kRoadX - 7, 0, -146}, .speedKmh = 9},
                    {.position = kDozerPark + Vec3{1, 0, 0}, .speedKmh = 8, .handOver = true},
                    {.position = {kRoadX, 0, -240}, .speedKmh = 25},
                    {.position = {kRoadX, 0, -200}, .speedKmh = 20},
                    {.position = {kRoadX, 0, -172}, .speedKmh = 16},
                    {.position = {kRoadX + 3, 0, -164}, .speedKmh = 12},
                    {.position = {260, 0, -160}, .speedKmh = 12},
                    {.position = {285, 0, -160}, .speedKmh = 14},
                    {.position = {293, 0, -160}, .speedKmh = 6}},
          .goals = {kDozerParkName, kBenchName}};
}
