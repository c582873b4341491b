// Level 11: leave the highway for the quarry, stop beside the excavator and press Park; it
// loads the truck, then the loaded truck goes down the quarry road and along the haul road to
// the finish bay.
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/bays.h"
#include "src/level/site_map.h"
#include "src/level/site_notice.h"
#include "src/machines/load_truck.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/levels/notice_plate.h"
#include "src/scenes/prefabs/excavator.h"
#include "src/scenes/prefabs/find_in_scene.h"
#include "src/scenes/prefabs/machine_controls.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::Vec3;

namespace {

constexpr float kHaulRoadZ = 140;             // the haul road east from the quarry
constexpr Vec3 kFinish{-150, 0, kHaulRoadZ};  // the finish bay on it
constexpr const char *kLoadBayName = "Parkingtrigger", *kFinishName = "FinishTrigger", *kParkName = "ParkButton";
constexpr float kStoppedSpeed = 0.6f;  // m/s: what a truck braked to a stand shows, rocking on its springs

constexpr const char* kStopToFinishText = "In the bay: stop to finish";

// The finish bay counts the truck parked once it has stopped in it, as the excavator's bay does:
// a truck crossing its mouth at speed with both ends briefly over the markings has not parked,
// and is told what would count, once each time it comes in.
class StoppedFinish : public FinishTag {
 protected:
  void bothInside() override {
    eng::VehicleController* v = eng::VehicleController::current();
    if (v && v->body() && v->body()->speed() > kStoppedSpeed) {
      if (!told_) notice::post(kStopToFinishText, 3);
      told_ = true;
      return;
    }
    FinishTag::bothInside();
  }
  void notBothInside() override { told_ = false; }

 private:
  bool told_ = false;
};

void build(eng::GameObject* root) {
  // The quarry south of the highway's west end: the excavator faces west over its piles, the
  // truck stops across its front heading south, its bed under the bucket.
  prefab::ground(root, "Quarry", {-236, 0.006f, 172}, {40, 48}, eng::TextureKind::Gravel, 6);
  prefab::Excavator digger = prefab::excavator(root, {-228, 0, 180}, -90);
  const float laneX = digger.dumpPoint.x - 0.35f;
  Vec3 bay{laneX, 0, digger.dumpPoint.z - 1.0f};  // heading south, the bed lies behind the truck's middle
  // Dirt, not gravel: on the gravel yard a gravel lane does not show, and the way to the bay
  // between the excavator and the edge barriers has to read from the highway.
  prefab::road(root, "QuarryRoad", {laneX, 0, 204}, {laneX, 0, 138}, 7, eng::TextureKind::Dirt, 0.022f);
  prefab::road(root, "HaulRoad", {laneX - 3.5f, 0, kHaulRoadZ}, {-140, 0, kHaulRoadZ}, 8,
               eng::TextureKind::RoadMarkings, 0.023f);
  // The quarry's edge is walled only beside the bay and below it: a truck that turns in late,
  // or cuts the corner the way the guide arrow leans, still finds the lane's mouth open.
  for (int i = 0; i < 2; ++i) prefab::barrier(root, "QuarryEdge", {laneX - 4.2f, 0, 176.0f - float(i) * 10}, 9, 90);
  // The excavator stands straight south of where the highway bends towards the quarry: a truck
  // that turns in early would head for its tracks. A fence along the highway's verge east of the
  // lane's mouth, and on down the lane's east side to short of the digger's reach, leaves the
  // lane the only way in.
  prefab::barrier(root, "LaneFence", {laneX + 4.6f, 0, 194}, 14, 90);
  prefab::barrier(root, "VergeFence", {laneX + 14.2f, 0, 201.2f}, 19);
  for (float z : {185.5f, 183.0f}) prefab::cone(root, {laneX + 4.6f, 0, z});
  // The bay comes a few lengths down the lane: bars across it and a word on turning in slow the
  // truck before it is there.
  prefab::slowBars(root, {laneX, 0, 198}, 180, 6.4f, 4, 2.5f);
  eng::GameObject* slow = prefab::triggerZone(root, "SlowForBay", {laneX, 0, 203}, {7, 3, 2});
  slow->addComponent<NoticeZone>()->text = "Slow: loading bay ahead";
  slow->getComponent<MapMark>()->kind = MapKind::Road;  // a line said on the road, no zone on the map
  noticePlate(root);
  // Two arrows: at highway speed one alone flashes past before the turn.
  for (float x : {-190.0f, -215.0f}) prefab::roadArrow(root, {x, 0, 210}, -90, prefab::Lane::Left);
  prefab::chevronBoard(root, {laneX - 6, 0, 211}, 90, /*pointsRight=*/false);
  // At the quarry road's foot the haul road goes east: the board turns the driver left.
  prefab::chevronBoard(root, {laneX, 0, 133}, 0, /*pointsRight=*/false);
  prefab::roadArrow(root, {laneX, 0, 160}, 180, prefab::Lane::Left);
  for (int i = 0; i < 8; ++i) prefab::cone(root, {-220.0f + float(i) * 9, 0, 135});
  prefab::shape(root, "QuarryFace", eng::Primitive::Sphere, {-218, 0, 192}, {12, 8, 16},
                prefab::textured(eng::TextureKind::Dirt, {2, 2}, Color::hex(0x8a6a48)));

  eng::GameObject* truck = prefab::dumpTruck(root, "DumpTruck", {-165, 0, 210}, -90);
  auto* loading = truck->addComponent<TruckInelements>();
  prefab::bedLoads(truck, loading);
  loading->controls = prefab::findInScene(root, "mobilecontrols");

  // The bay beside the excavator shows the park button while the truck stands in it; Park
  // removes it and starts the loading.
  eng::GameObject* ui = prefab::levelCanvas(root, "LoadingUI");
  loading->parkbtn = prefab::parkButton(ui, kParkName, loading, "Park");
  loading->helpnew = prefab::taskPanel(ui, "LoadedPanel", "Loaded up!",
                                       "Drive the load down the quarry road and along the haul road to the finish bay.",
                                       loading, "Help");
  prefab::parkingBay(root, kLoadBayName, bay, {4.6f, 10}, 180)->addComponent<Shipcometag>()->Shipparkbtn =
      loading->parkbtn;

  // The finish bay's mouth faces west, up the haul road the truck comes along. Fences down both
  // verges from the mouth and a barrier across the road's end leave that the only way in: a truck
  // that strays over the grass is led round to the mouth, never to the closed end.
  prefab::parkingBay(root, kFinishName, kFinish, {4.6f, 10}, 90)->addComponent<StoppedFinish>();
  const float mouthX = kFinish.x - 6, endX = kFinish.x + 10.5f;
  for (float side : {-5.4f, 5.4f})
    prefab::barrier(root, "FinishFence", {(mouthX + endX) / 2, 0, kHaulRoadZ + side}, endX - mouthX, 0);
  prefab::barrier(root, "HaulRoadEnd", {endX, 0, kHaulRoadZ}, 11, 90);
}

}  // namespace

LevelRow level11() {
  return {.number = 11,
          .title = "Load up",
          .help = "Get loaded by the excavator, then drive the load to the finish.",
          .machine = Machine::DumpTruck,
          .timeLimit = 240,
          .helpPanel = 10,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Shown,
          .health2 = Show::Hidden,
          .mood = SiteMood::Overcast,
          .build = build,
          .route = {{.position = {-200, 0, 210}, .speedKmh = 35},
                    {.position = {-226, 0, 209.5f}, .speedKmh = 16},
                    {.position = {-234.6f, 0, 202}, .speedKmh = 12},
                    {.position = {-235.5f, 0, 192}, .speedKmh = 10},
                    {.position = {-235.5f, 0, 179}, .speedKmh = 8, .press = kParkName},
                    {.position = {-235.5f, 0, 179}, .speedKmh = 8, .waitFor = kFinishName},
                    {.position = {-235.5f, 0, 150}, .speedKmh = 20},
                    {.position = {-228, 0, 141}, .speedKmh = 16},
                    {.position = {-200, 0, kHaulRoadZ}, .speedKmh = 35},
                    {.position = {-162, 0, kHaulRoadZ}, .speedKmh = 20},
                    {.position = kFinish, .speedKmh = 8}},
          .goals = {kLoadBayName, kFinishName}};
}
