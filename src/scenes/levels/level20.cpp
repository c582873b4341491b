// Level 20, the finale: one new road built end to end, each machine in its turn. The dozer grades
// the bed eastwards and pulls into its bay; the dump truck spreads the base course on its way
// back west and pulls into its own; the paver lays the asphalt eastwards; the roller rolls it
// westwards before the mix sets. Each hand-over swings the camera to the machine waiting for
// its turn; the work of each shows as the machine drives over it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/bays.h"
#include "src/level/task_progress.h"
#include "src/machines/activation_triggers.h"
#include "src/machines/machine_handover.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/levels/notice_plate.h"
#include "src/scenes/prefabs/dozer.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_machines.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/site_workers.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::TextureKind;
using eng::Vec3;

namespace {

constexpr float kZ = -330;                  // the new road runs east along z = kZ
constexpr float kFrom = 100, kTo = 150;     // from its west end to its east end
constexpr float kWidth = 8, kSection = 10;  // each pass lays it a section at a time
constexpr float kLayingSpeed = 2.7f;        // m/s, the paver's pace at work
// Each machine's turn ends where the next begins: the dozer's bay beyond the east end, the
// truck's beyond the west end, the paver's zone past the east end, the roller's finish.
constexpr Vec3 kDozerBay{kTo + 8, 0, kZ - 10}, kTruckBay{kFrom - 8, 0, kZ - 10};
constexpr float kPaverParkX = kTo + 12, kFinishX = kFrom + 3;
constexpr Vec3 kRollerStart{kTo - 1, 0, kZ};  // on the strip's east end: the roller takes over there
constexpr const char *kDozerParkName = "DozerPark", *kTruckParkName = "TruckPark", *kPaverParkName = "PaverPark",
                     *kFinishName = "RollerFinish";

// One layer of the road: a hidden section of `kind` at `lift` over every stretch, and a zone on
// each that shows it as the machine of this layer drives in. `zone` makes the layer's own zone.
// Returns the sections, west to east.
template <class Zone>
std::vector<GameObject*> layer(GameObject* group, const std::string& name, TextureKind kind, float lift, Color glow,
                               Zone zone) {
  std::vector<GameObject*> sections;
  for (float x = kFrom + kSection / 2; x < kTo; x += kSection) {
    GameObject* section =
        prefab::road(group, name, {x - kSection / 2, 0, kZ}, {x + kSection / 2, 0, kZ}, kWidth, kind, lift);
    section->setActive(false);
    zone(prefab::markedZone(group, name + "Zone", {x, 0, kZ}, {kWidth - 1, 3, 2}, 90, glow), section);
    sections.push_back(section);
  }
  return sections;
}

// The share of `sections` showing: how much of a layer is done.
float laidShare(const std::vector<GameObject*>& sections) {
  int shown = 0;
  for (GameObject* s : sections) shown += s->activeSelf() ? 1 : 0;
  return float(shown) / float(sections.size());
}

// The task bar of a machine's turn, under the turn's group: it takes the bar over as the group
// shows. The group and its sections go together, with the level's root.
void turnBar(GameObject* group, const char* caption, TaskProgress::Icon icon, std::function<float()> measure) {
  auto* bar = group->addComponent<TaskProgress>();
  bar->caption = caption;
  bar->icon = icon;
  bar->measure = std::move(measure);
}

// Shows the finish once every section of the layer is rolled: a patch left unrolled holds it back.
class FinishOnceRolled : public eng::Behaviour {
 public:
  std::vector<GameObject*> sections;
  GameObject* finish = nullptr;
  void Update() override {
    if (!finish->activeSelf() && laidShare(sections) >= 1) finish->setActive(true);
  }
};

// Makes `zone` the place where `from`'s turn ends: `next` takes over, `reveal` shows and the
// player is told `message`; coming near, `warning`.
MachineHandover* handsOver(GameObject* zone, GameObject* from, GameObject* next, GameObject* reveal,
                           const char* warning, const char* message) {
  auto* handover = zone->addComponent<MachineHandover>();
  handover->from = from->getComponent<eng::VehicleController>();
  handover->next = next->getComponent<eng::VehicleController>();
  handover->reveal = reveal;
  handover->warning = warning;
  handover->message = message;
  return handover;
}

// A marked bay beside the road that a machine pulls into when its turn is over, and at its far
// end the zone that hands the work on to the next machine.
void handoverBay(GameObject* group, const std::string& name, Vec3 at, float yaw, GameObject* from, GameObject* next,
                 GameObject* reveal, const char* warning, const char* message) {
  prefab::parkingBay(group, name + "Bay", at, {4.6f, 10}, yaw);
  Vec3 end = at + eng::Quat::euler(0, yaw, 0) * Vec3{0, 0, 3.5f};
  handsOver(prefab::triggerZone(group, name, end, {4, 3, 2}, yaw), from, next, reveal, warning, message);
}

// A group of the level that shows when its machine's turn comes.
GameObject* turn(GameObject* root, const char* name) {
  GameObject* g = GameObject::create(name, root);
  g->setActive(false);
  return g;
}

// The line of the road staked out across the field, the aprons at both ends, and the site.
void site(GameObject* root) {
  for (float x : {kFrom - 22, kTo + 22})
    prefab::ground(root, "Apron", {x, 0.006f, kZ}, {40, 36}, TextureKind::Gravel, 6);
  for (float x = kFrom; x <= kTo; x += 5)
    for (float side : {-1.0f, 1.0f}) {
      prefab::shape(root, "Peg", Primitive::Box, {x, 0.35f, kZ + side * (kWidth / 2 + 0.4f)}, {0.08f, 0.7f, 0.08f},
                    prefab::paint(Color::hex(0xe8e0d0)));
      prefab::shape(root, "PegTop", Primitive::Box, {x, 0.72f, kZ + side * (kWidth / 2 + 0.4f)}, {0.1f, 0.1f, 0.1f},
                    prefab::paint(Color::hex(0xd9342b)));
    }
  prefab::shed(root, "SiteCabin", {kFrom - 26, 0, kZ + 13}, {8, 3, 3.5f}, Color::hex(0xe8e2d0));
  prefab::shape(root, "BaseHeap", Primitive::Sphere, {kTo + 30, 0, kZ - 12}, {9, 4, 7},
                prefab::textured(TextureKind::Gravel, {2, 2}, Color::hex(0x9b948a)));
  prefab::shape(root, "SoilHeap", Primitive::Sphere, {kFrom - 30, 0, kZ - 13}, {9, 4, 7},
                prefab::textured(TextureKind::Dirt, {2, 2}, Color::hex(0x8a6a48)));
  prefab::siteWorker(root, "Foreman", {kFrom - 14, 0, kZ + 9}, {kTo + 14, 0, kZ + 9}, 1.2f, Color::hex(0xff7a1a));
  prefab::chevronBoard(root, {kTo + 43, 0, kZ}, -90, /*pointsRight=*/true);
  prefab::chevronBoard(root, {kFrom - 43, 0, kZ}, 90, /*pointsRight=*/false);
}

void build(GameObject* root) {
  site(root);
  // The machines waiting for their turns, built before the dozer: the one built last is the
  // machine in play when the level opens.
  GameObject* truck = prefab::dumpTruck(root, "DumpTruck", {kTo + 16, 0, kZ}, -90);
  prefab::Paver paver = prefab::asphaltPaver(root, "AsphaltPaver", {kFrom - 14, 0, kZ}, 90);
  // The roller waits off the road's north side, out of the paver's way; it is put on the strip's
  // east end, facing along it, as it takes over.
  GameObject* roller = prefab::roadRoller(root, "RoadRoller", {kTo + 2, 0, kZ + 8}, 225);
  GameObject* dozer = prefab::dozer(root, "Dozer", {kFrom - 8, 0, kZ}, 90).body;

  // Fourth, the roller rolls the fresh asphalt west, the markings following it, to the finish,
  // which shows once every section is rolled.
  GameObject* rolling = turn(root, "Rolling");
  std::vector<GameObject*> rolled = layer(
      rolling, "RoadLines", TextureKind::RoadMarkings, 0.06f, Color::hex(0xf2f2ee),
      [](GameObject* zone, GameObject* section) { zone->addComponent<PlayerEnterMeshActivate>()->roadanim = section; });
  GameObject* finish = prefab::markedZone(rolling, kFinishName, {kFinishX, 0, kZ}, {kWidth, 3, 3}, 90,
                                          Color::hex(0x43c45f));
  finish->addComponent<RoadRollerFinish>();
  finish->setActive(false);
  auto* gate = rolling->addComponent<FinishOnceRolled>();
  gate->sections = rolled;
  gate->finish = finish;
  turnBar(rolling, "Road rolled", TaskProgress::Icon::Course, [rolled] { return laidShare(rolled); });

  // Third, the paver lays the asphalt east and drives on clear of the road's end.
  GameObject* paving = turn(root, "Paving");
  prefab::HotStrip hot = prefab::hotStrip(paving, {kFrom, 0.01f, kZ}, 90, kTo - kFrom, kWidth - 1, kLayingSpeed);
  prefab::asphaltStart(paving, {kFrom + 4, 0, kZ}, 90, paver, hot);
  turnBar(paving, "Asphalt laid", TaskProgress::Icon::Paving,
          [growth = hot.growth] { return growth->transform().localScale().z; });
  MachineHandover* toRoller =
      handsOver(prefab::triggerZone(paving, kPaverParkName, {kPaverParkX, 0, kZ}, {2, 3, kWidth}), paver.body,
                roller, rolling, "Done with the paver soon: drive on past the road's end, the roller is next.",
                "Paver clear. You drive the roller now: roll every stripe west to the finish before the mix sets.");
  // The roller takes over on the strip's east end, facing west along it.
  toRoller->start = MachineHandover::Start{kRollerStart, -90};
  mixClock(root, hot.strip);

  // Second, the truck spreads the base course west and pulls into the bay at the west end.
  GameObject* base = turn(root, "Base");
  std::vector<GameObject*> spread = layer(base, "BaseCourse", TextureKind::Gravel, 0.03f, Color::hex(0xffc21a),
                                          [](GameObject* zone, GameObject* section) {
                                            prefab::flashOnPlay(zone, Color::hex(0xffc21a));
                                            zone->addComponent<RoadActiveAnim>()->roadanim = section;
                                          });
  turnBar(base, "Base spread", TaskProgress::Icon::Load, [spread] { return laidShare(spread); });
  handoverBay(base, kTruckParkName, kTruckBay, 180, truck, paver.body, paving,
              "Done with the truck: park it in the bay ahead, the paver is next.",
              "Truck parked. You drive the paver now: lay the asphalt east, then drive on past the road's end.");

  // First, the dozer grades the bed east and pulls into the bay at the east end.
  GameObject* grading = GameObject::create("Grading", root);
  std::vector<GameObject*> graded =
      layer(grading, "GradedBed", TextureKind::Dirt, 0.02f, Color::hex(0x9ad0ff),
            [](GameObject* zone, GameObject* section) { zone->addComponent<NewBridgeGround>()->Ground = section; });
  turnBar(grading, "Ground graded", TaskProgress::Icon::Course, [graded] { return laidShare(graded); });
  handoverBay(grading, kDozerParkName, kDozerBay, 180, dozer, truck, base,
              "Done with the dozer: park it in the bay ahead, the dump truck is next.",
              "Dozer parked. You drive the dump truck now: spread the base west, then park in the far bay.");
  noticePlate(root);
}

}  // namespace

LevelRow level20() {
  return {.number = 20,
          .title = "Finale",
          .help =
              "Build the road in turns: grade it with the dozer, spread the base with the truck, then lay the "
              "asphalt and roll every stripe of it before it sets.",
          .machine = Machine::Dozer,
          .timeLimit = 200,
          .helpPanel = 20,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Hidden,
          .health2 = Show::Shown,
          .mood = SiteMood::Evening,
          .build = build,
          // The dozer east and into its bay; the truck west and into its bay; the paver east past the
          // road's end; the roller west over the fresh asphalt to the finish.
          .route = {{.position = {kFrom, 0, kZ}, .speedKmh = 16},
                    {.position = {130, 0, kZ}, .speedKmh = 16},
                    {.position = {kTo, 0, kZ}, .speedKmh = 12},
                    {.position = {kDozerBay.x - 2, 0, kZ - 5}, .speedKmh = 9},
                    {.position = kDozerBay, .speedKmh = 6},
                    {.position = kDozerBay + Vec3{0, 0, -4}, .speedKmh = 5, .handOver = true},
                    {.position = {kTo + 10, 0, kZ}, .speedKmh = 25},
                    {.position = {120, 0, kZ}, .speedKmh = 30},
                    {.position = {kFrom + 2, 0, kZ}, .speedKmh = 16},
                    {.position = {kTruckBay.x + 4, 0, kZ - 4}, .speedKmh = 11},
                    {.position = kTruckBay + Vec3{0, 0, 1}, .speedKmh = 8},
                    {.position = kTruckBay + Vec3{0, 0, -4}, .speedKmh = 5, .handOver = true},
                    {.position = {kFrom - 6, 0, kZ}, .speedKmh = 14},
                    {.position = {kFrom, 0, kZ}, .speedKmh = 10},
                    {.position = {130, 0, kZ}, .speedKmh = 10},
                    {.position = {kTo, 0, kZ}, .speedKmh = 10},
                    {.position = {kPaverParkX + 2, 0, kZ}, .speedKmh = 8, .handOver = true},
                    {.position = {kTo - 4, 0, kZ + 0.5f}, .speedKmh = 15},
                    {.position = {125, 0, kZ}, .speedKmh = 16},
                    {.position = {kFrom + 6, 0, kZ}, .speedKmh = 14},
                    {.position = {kFinishX - 2, 0, kZ}, .speedKmh = 7}},
          .goals = {kDozerParkName, kTruckParkName, kPaverParkName, kFinishName}};
}
