// Level 16: a night pour in town. The concrete mixer leaves the batching plant, waits for a gap
// in the evening traffic, runs east along the high street, backs into the kerb-side works to pour
// the new footway, then crosses the traffic into the works compound for the second pour. Street
// lamps and headlights light the way under a dark sky.
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mood.h"
#include "src/level/bays.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/find_in_scene.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_machines.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/site_workers.h"

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::TextureKind;
using eng::Vec3;

namespace {

constexpr float kStreetZ = 30, kHalfWidth = 7, kLane = 3.5f;  // the high street runs along x
constexpr float kWest = 170, kEast = 400;                     // its traffic turns beyond these
constexpr float kPlantX = 220, kPlantZ = -22;                 // the batching plant, down a side road south
constexpr float kCompoundX = 350;                             // the compound, up a side road north
constexpr float kKerbZ = kStreetZ - kHalfWidth;               // the south kerb, where the works are
constexpr Vec3 kBay1{300, 0, kKerbZ - 2.5f}, kBay2{kCompoundX, 0, 58};
constexpr float kWorksFrom = 266, kWorksTo = 364;  // the footway closed for the works
constexpr float kEastLaneZ = kStreetZ - kLane;     // the high street's eastbound lane

const Color kLampLight = Color::hex(0xffd98a, 0.45f), kHeadLight = Color::hex(0xfff1d0, 0.4f);

// Night: a deep blue sky and fog, a faint moon for the sun, enough sky light to read the street.
eng::Mood night() {
  eng::Mood m;
  m.skyZenith = Color::hex(0x070d1c);
  m.skyHorizon = Color::hex(0x1d2a44);
  m.skyGround = Color::hex(0x10141c);
  m.fogColor = Color::hex(0x141d30);
  m.ambientSky = Color::hex(0x4a5a7c);
  m.ambientGround = Color::hex(0x2a2a34);
  m.sunColor = Color::hex(0x9fb4e8);
  m.sunIntensity = 0.35f;
  return m;
}

// A pool of light on the road ahead of a machine's or a car's headlights.
void headlightPool(GameObject* body, float rideHeight, float ahead) {
  prefab::lightPool(body, {0, 0.04f - rideHeight, ahead}, {6, 11}, kHeadLight);
}

void carHeadlights(GameObject* car) { headlightPool(car, prefab::kCarRideHeight, 8); }

// The high street: the carriageway, footways, lamps both sides with their pools, and the two
// side roads north.
void street(GameObject* root) {
  prefab::road(root, "HighStreet", {kWest - 40, 0, kStreetZ}, {kEast + 40, 0, kStreetZ}, 2 * kHalfWidth);
  for (float x : {kWest - 24, kEast + 24})
    prefab::road(root, "TurningPad", {x, 0, kStreetZ - 18}, {x, 0, kStreetZ + 18}, 36, TextureKind::Asphalt, 0.015f);
  for (float side : {-1.0f, 1.0f})
    prefab::ground(root, "Footway", {(kWest + kEast) / 2, 0.008f, kStreetZ + side * (kHalfWidth + 3)},
                   {kEast - kWest + 80, 6}, TextureKind::Concrete, 3);
  for (float x = kWest - 20; x <= kEast + 20; x += 30)
    for (float side : {-1.0f, 1.0f}) {
      Vec3 pole{x + (side > 0 ? 15 : 0), 0, kStreetZ + side * (kHalfWidth + 1.2f)};
      bool clear = side > 0 ? std::abs(pole.x - kCompoundX) > 6  // the side roads and the works
                            : std::abs(pole.x - kPlantX) > 6 && (pole.x < kWorksFrom || pole.x > kWorksTo);
      if (!clear) continue;
      prefab::streetLamp(root, pole, side > 0 ? 180 : 0);
      prefab::lightPool(root, pole + Vec3{0, 0.05f, -side * 3.5f}, {13, 13}, kLampLight);
    }
  prefab::road(root, "PlantRoad", {kPlantX, 0, kPlantZ - 10}, {kPlantX, 0, kKerbZ + 0.5f}, 8, TextureKind::Asphalt,
               0.021f);
  prefab::road(root, "CompoundRoad", {kCompoundX, 0, kStreetZ + kHalfWidth - 0.5f}, {kCompoundX, 0, 66}, 8,
               TextureKind::Concrete, 0.021f);
}

// A terrace of shops and flats along the street, their windows lit here and there.
void terrace(GameObject* root, float z, float facing) {
  const Color walls[] = {Color::hex(0x8c6f5a), Color::hex(0x9a9286), Color::hex(0x6f7c8a), Color::hex(0xa48a6a)};
  auto lit = prefab::lamp(Color::hex(0xffd27a)), dark = prefab::paint(Color::hex(0x1f2530));
  int n = 0;
  for (float x = kWest - 30; x < kEast + 30; x += 16, ++n) {
    if (std::abs(x - (facing > 0 ? kPlantX : kCompoundX)) < 16) continue;  // the side road
    float height = 7 + float(n % 3) * 2.5f;
    prefab::shed(root, "Building", {x, 0, z}, {14, height, 9}, walls[n % 4]);
    for (int floor = 0; floor < int(height / 3); ++floor)
      for (int w = 0; w < 4; ++w)
        prefab::shape(root, "Window", Primitive::Box,
                      {x - 5.1f + float(w) * 3.4f, 1.8f + float(floor) * 2.8f, z + facing * 4.53f}, {1.4f, 1.3f, 0.05f},
                      (n + w + floor) % 3 == 0 ? dark : lit);
  }
}

void traffic(GameObject* root) {
  using prefab::CarShape;
  // Two bunches going round, half a loop apart: long gaps to pull out, back in and cross.
  const TrafficCar cars[] = {
      {CarShape::Saloon, 0xc8352b, 0, carHeadlights},       {CarShape::Van, 0xeeeeea, 0.05f, carHeadlights},
      {CarShape::Hatchback, 0x2f6fb8, 0.1f, carHeadlights}, {CarShape::Pickup, 0x3f6b3a, 0.15f, carHeadlights},
      {CarShape::Saloon, 0x9aa1a8, 0.5f, carHeadlights},    {CarShape::Hatchback, 0xe0b422, 0.55f, carHeadlights},
      {CarShape::Van, 0x2d3f66, 0.6f, carHeadlights},       {CarShape::Saloon, 0x7a2f6e, 0.65f, carHeadlights}};
  trafficOnLoop(root, twoWayLoop(kWest, kEast, kStreetZ, kLane), cars, 200);
}

// The batching plant down the south side road, where the mixer loads.
void plant(GameObject* root) {
  prefab::ground(root, "PlantYard", {kPlantX, 0.006f, kPlantZ}, {34, 26}, TextureKind::Gravel, 6);
  for (int i = 0; i < 2; ++i) {
    GameObject* silo =
        prefab::solid(root, "CementSilo", Primitive::Cylinder, {kPlantX + 10, 6, kPlantZ - 4 + float(i) * 6},
                      {3.4f, 12, 3.4f}, prefab::glossy(Color::hex(0xc9ced3), 0.5f));
    prefab::shape(silo, "SiloLamp", Primitive::Box, {kPlantX + 8.2f, 11.5f, kPlantZ - 4 + float(i) * 6},
                  {0.3f, 0.3f, 0.3f}, prefab::lamp(Color::hex(0xff3b30)));
  }
  prefab::shed(root, "PlantOffice", {kPlantX - 11, 0, kPlantZ - 2}, {6, 3.2f, 8}, Color::hex(0xd8d2c0), 90);
  prefab::lightPool(root, {kPlantX, 0.05f, kPlantZ}, {20, 20}, kLampLight);
  prefab::streetLamp(root, {kPlantX - 5.5f, 0, kPlantZ}, 90);
  // Before the street, a zone shows the warning.
  prefab::warningZone(root, {kPlantX, 0, 4}, 8);
}

// The kerb-side works: the footway closed and coned off, the trench the first pour fills, and the
// first bay that the mixer backs into from the street; the closed footway beyond leads straight
// on to where it crosses to the compound, just past the bay.
void kerbWorks(GameObject* root, prefab::MixerTruck mixer, GameObject* bay2) {
  for (float x = kWorksFrom + 2; x < kWorksTo; x += 5)
    if (x < 300) prefab::cone(root, {x, 0, kKerbZ + 0.8f});  // open where the mixer turns in and out
  for (float x : {kWorksFrom, kWorksTo}) prefab::barrier(root, "WorksEnd", {x, 0, kKerbZ - 2.5f}, 5, 90);
  prefab::firstPourBay(
      root, kBay1, 90, mixer, prefab::formwork(root, "Concrete1", kBay1 + Vec3{-10, 0, -0.3f}, {8, 4}), bay2);
  prefab::lightPool(root, kBay1 + Vec3{-6, 0.06f, 0}, {18, 9}, Color::hex(0xfff6e0, 0.5f));  // the works' floodlight
  // On the open footway past the bay, an arrow points back at it: the way the mixer backs in.
  prefab::roadArrow(root, kBay1 + Vec3{13, 0, 0}, -90, prefab::Lane::Straight);
  prefab::siteWorker(root, "Banksman", {kBay1.x - 16, 0, kKerbZ - 5.5f}, {kBay1.x + 8, 0, kKerbZ - 5.5f}, 1.0f,
                     Color::hex(0xd7e81f));
}

// The compound north of the street with the second bay; shown once the first pour is done.
GameObject* compound(GameObject* root, prefab::MixerTruck mixer) {
  prefab::ground(root, "CompoundYard", {kCompoundX, 0.006f, 60}, {26, 22}, TextureKind::Gravel, 6);
  for (float side : {-1.0f, 1.0f}) prefab::barrier(root, "CompoundFence", {kCompoundX + side * 8, 0, 56}, 16, 90);
  prefab::barrier(root, "CompoundFence", {kCompoundX, 0, 64.5f}, 16);
  GameObject* bay = prefab::lastPourBay(root, kBay2, 0, mixer,
                                        prefab::formwork(root, "Concrete2", kBay2 + Vec3{-4.3f, 0, 0}, {2.6f, 7}));
  prefab::lightPool(root, {kCompoundX, 0.05f, 58}, {16, 16}, kLampLight);
  prefab::streetLamp(root, {kCompoundX + 6.5f, 0, 50}, -90);
  return bay;
}

void build(GameObject* root) {
  auto* mood = root->addComponent<eng::MoodOverride>();
  mood->mood = night();
  if (GameObject* sun = prefab::findInScene(root, "Sun")) mood->sun = sun->getComponent<eng::Light>();

  street(root);
  terrace(root, kStreetZ - kHalfWidth - 11, 1);
  terrace(root, kStreetZ + kHalfWidth + 11, -1);
  plant(root);
  traffic(root);
  prefab::MixerTruck mixer = prefab::concreteMixer(root, "ConcreteTruck", {kPlantX, 0, kPlantZ + 2}, 0);
  headlightPool(mixer.body, 0.7f, 9);
  kerbWorks(root, mixer, compound(root, mixer));

  trafficHud(root, "Level16HUD", "Night traffic on the high street. Wait for a gap before you pull out.");
}

}  // namespace

LevelRow level16() {
  return {.number = 16,
          .title = "Night pour",
          .help =
              "Pass the street works, back into their bay and wait while it pours. Then park in the compound "
              "over the street. Mind the traffic!",
          .machine = Machine::ConcreteTruck,
          .timeLimit = 180,
          .helpPanel = 16,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Hidden,
          .health2 = Show::Shown,
          .mood = SiteMood::Night,
          .build = build,
          // Up the plant road, a gap, east on the high street past the kerb works, back into the
          // first bay and pour; on along the closed footway, and a gap to cross into the compound.
          .route = {{.position = {kPlantX, 0, 0}, .speedKmh = 24},
                    {.position = {kPlantX, 0, 19}, .speedKmh = 10, .gap = 30},
                    {.position = {kPlantX + 4, 0, 24.5f}, .speedKmh = 12},
                    {.position = {kPlantX + 14, 0, kEastLaneZ}, .speedKmh = 24},
                    {.position = {kBay1.x, 0, kEastLaneZ}, .speedKmh = 40},
                    {.position = {326, 0, kEastLaneZ}, .speedKmh = 20},
                    {.position = {314, 0, 23}, .reverse = true, .speedKmh = 9},
                    {.position = kBay1, .reverse = true, .speedKmh = 7, .waitFor = prefab::kLastPourBay},
                    {.position = {330, 0, kBay1.z}, .speedKmh = 18},
                    {.position = {kCompoundX - 9, 0, 20.8f}, .speedKmh = 8, .gap = 35},
                    {.position = {kCompoundX - 2, 0, 27}, .speedKmh = 14},
                    {.position = {kCompoundX, 0, 36}, .speedKmh = 16},
                    {.position = {kCompoundX, 0, 46}, .speedKmh = 14},
                    {.position = kBay2, .speedKmh = 8}},
          .goals = {prefab::kFirstPourBay, prefab::kLastPourBay}};
}
