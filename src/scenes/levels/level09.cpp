// Level 9: drive the dump truck up onto the unfinished bridge; each marker on the deck lays the
// next piece of it as the truck comes, over the river that fails the level, to the far bank.
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "src/level/bays.h"
#include "src/level/health.h"
#include "src/level/task_progress.h"
#include "src/machines/activation_triggers.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/site_patterns.h"
#include "src/scenes/prefabs/site_workers.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kX = -60;                   // the bridge runs north along x = kX
constexpr float kDeck = 2.5f;               // height of the deck's top
constexpr float kRiverSouth = -5, kRiverNorth = 25;
constexpr float kSouthEnd = -12, kNorthEnd = 32;  // where the ramps meet the deck
// Long enough for a gentle climb (about 5 degrees): a heavy truck pulls away on it from a stop
// and holds there with no pedal; 18 m made it twice as steep, a crawl that seemed stuck.
constexpr float kRamp = 28;
constexpr float kFarBank = kNorthEnd + kRamp + 8;  // the finish, on the road beyond the north ramp
constexpr float kWidth = 7, kThickness = 0.6f;
constexpr float kGapStart = -3, kGapEnd = 23;     // the deck still to lay, in three pieces
constexpr int kPieces = 3;
constexpr const char* kFinishName = "FarBank";
// The truck starts at the ramp's foot, far enough north of the yard's site office (x -66 to -54,
// z -63 to -57) that the follow camera behind it stands clear of the office, never in it.
constexpr Vec3 kStart{kX, 0, -42};

// A solid slab of the bridge whose top runs from (z0, y0) to (z1, y1) along the bridge.
GameObject* slab(GameObject* parent, const std::string& name, float z0, float y0, float z1, float y1) {
  float dz = z1 - z0, dy = y1 - y0, length = std::hypot(dz, dy);
  float pitch = -std::atan2(dy, dz) * eng::kRad2Deg;  // a positive x turn dips the slab's front
  Vec3 top{kX, (y0 + y1) / 2, (z0 + z1) / 2};
  Vec3 down{0, -dz / length, dy / length};  // the slab's downward normal
  GameObject* s = GameObject::create(name, parent);
  s->transform().setPosition(top + down * (kThickness / 2));
  s->transform().setLocalEulerAngles({pitch, 0, 0});
  Vec3 size{kWidth, kThickness, length + 0.3f};
  prefab::part(s, "Concrete", eng::Primitive::Box, {}, size,
               prefab::textured(eng::TextureKind::Concrete, {kWidth / 4, length / 4}, Color::hex(0xc9c4b8)));
  prefab::part(s, "Surface", eng::Primitive::Plane, {0, kThickness / 2 + 0.01f, 0}, {kWidth - 1.2f, 1, length},
               prefab::textured(eng::TextureKind::Asphalt, {1, length / 6}));
  s->addComponent<eng::BoxCollider>()->setSize(size);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* rail =
        prefab::part(s, "Parapet", eng::Primitive::Box, {side * (kWidth / 2 - 0.15f), kThickness / 2 + 0.45f, 0},
                     {0.3f, 0.9f, length + 0.3f}, prefab::textured(patterns::HazardStripes, {length / 2, 1}));
    rail->addComponent<eng::BoxCollider>();
  }
  return s;
}

// The river under the bridge: water, banks, and the zone that fails the level.
void river(GameObject* root) {
  const float mid = (kRiverSouth + kRiverNorth) / 2, wide = kRiverNorth - kRiverSouth;
  prefab::shape(root, "River", eng::Primitive::Plane, {kX, 0.03f, mid}, {220, 1, wide},
                prefab::glossy(Color::hex(0x3a6f8a), 0.9f));
  for (float bank : {kRiverSouth, kRiverNorth})
    prefab::shape(root, "Bank", eng::Primitive::Plane, {kX, 0.025f, bank}, {220, 1, 6},
                  prefab::textured(eng::TextureKind::Sand, {30, 1}, Color::hex(0xb8a27a)));
  prefab::triggerZone(root, "RiverZone", {kX, 0, mid}, {220, 2, wide})->addComponent<Playerfail>();
}

// The finished ends: ramps up to the deck and the first and last spans; piers under them all.
void bridgeEnds(GameObject* root) {
  slab(root, "SouthRamp", kSouthEnd - kRamp, -0.05f, kSouthEnd, kDeck);
  slab(root, "SouthSpan", kSouthEnd, kDeck, kGapStart, kDeck);
  slab(root, "NorthSpan", kGapEnd, kDeck, kNorthEnd, kDeck);
  slab(root, "NorthRamp", kNorthEnd, kDeck, kNorthEnd + kRamp, -0.05f);
  auto pier = prefab::textured(eng::TextureKind::Concrete, {1, 2}, Color::hex(0xb5b0a5));
  for (float z = kGapStart; z <= kGapEnd + 0.1f; z += (kGapEnd - kGapStart) / kPieces)
    for (float side : {-1.0f, 1.0f})
      prefab::shape(root, "Pier", eng::Primitive::Cylinder, {kX + side * 2.2f, (kDeck - kThickness) / 2, z},
                    {1.2f, kDeck - kThickness, 1.2f}, pier);
}

// The pieces still to lay: each hidden, and shown by the marker on the deck before it, which
// comes with the piece before (the first stands on the finished south span).
void unfinishedSpans(GameObject* root) {
  const float piece = (kGapEnd - kGapStart) / kPieces;
  GameObject* before = root;
  for (int i = 0; i < kPieces; ++i) {
    float z0 = kGapStart + piece * float(i);
    GameObject* span = slab(root, "NewSpan" + std::to_string(i + 1), z0, kDeck, z0 + piece, kDeck);
    GameObject* marker = prefab::markedZone(before, "BridgeMarker", {kX, kDeck, z0 - 4}, {kWidth - 1.4f, 3, 3}, 0,
                                            Color::hex(0x9ad0ff));
    marker->addComponent<NewBridgeGround>()->Ground = span;
    span->setActive(false);
    before = span;
  }
}

void build(GameObject* root) {
  river(root);
  bridgeEnds(root);
  unfinishedSpans(root);
  prefab::road(root, "SouthRoad", {kX, 0, kStart.z - 8}, {kX, 0, kSouthEnd - kRamp}, 7, eng::TextureKind::RoadMarkings,
               0.02f);
  prefab::road(root, "NorthRoad", {kX, 0, kNorthEnd + kRamp}, {kX, 0, kFarBank + 8}, 7, eng::TextureKind::RoadMarkings,
               0.02f);
  auto* end = prefab::markedZone(root, kFinishName, {kX, 0, kFarBank}, {7, 3, 4}, 0, Color::hex(0x43c45f))
                  ->addComponent<Level5To10finishScript>();
  prefab::siteWorker(root, "Surveyor", {kX + 6, 0, -20}, {kX + 6, 0, -34}, 1.0f, Color::hex(0xff7a1a));
  prefab::siteWorker(root, "Engineer", {kX - 6, 0, kFarBank + 4}, {kX - 6, 0, kFarBank - 8}, 1.0f, Color::hex(0xd7e81f));
  prefab::dumpTruck(root, "DumpTruck", kStart, 0);
  // The bar shows how far over the river the truck has come, full at the far bank.
  auto* progress = root->addComponent<TaskProgress>();
  progress->caption = "Bridge crossed";
  progress->icon = TaskProgress::Icon::Course;
  progress->measure = courseProgress(kStart, end);
}

}  // namespace

LevelRow level9() {
  return {.number = 9,
          .title = "Unfinished bridge",
          .help = "Cross the unfinished bridge, laying its ground as you go.",
          .machine = Machine::DumpTruck,
          .timeLimit = 200,
          .helpPanel = 9,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Hidden,
          .health2 = Show::Shown,
          .mood = SiteMood::Morning,
          .build = build,
          // Up the ramp, straight over the spans as they are laid, down to the far bank.
          .route = {{.position = {kX, 0, -36}, .speedKmh = 18},
                    {.position = {kX, 0, kSouthEnd}, .speedKmh = 16},
                    {.position = {kX, 0, kNorthEnd}, .speedKmh = 16},
                    {.position = {kX, 0, kFarBank - 6}, .speedKmh = 14},
                    {.position = {kX, 0, kFarBank}, .speedKmh = 8}},
          .goals = {kFinishName}};
}
