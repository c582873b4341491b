// Level 17: haul up the mountain road. Three raised legs climb a switchback, joined by two
// hairpins; ten material crates lie along the middle of the road, and whatever leaves the road
// drops into the gorges below: the player is warned and has a moment to get back before that
// fails the level. The tenth crate fills the meter.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/fail_reason.h"
#include "src/level/site_map.h"
#include "src/level/site_notice.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/levels/notice_plate.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/road_works.h"
#include "src/scenes/prefabs/vehicles.h"

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::TextureKind;
using eng::Vec3;

namespace {

constexpr float kRoadWidth = 9;
constexpr float kLeg1 = -300, kLeg2 = -330, kLeg3 = -360;  // the three legs' centre lines (z)
constexpr int kCrateCount = 10;

constexpr const char* kEdgeWarning = "Over the edge! Steer back onto the road";
constexpr const char* kNearEdge = "Near the edge: keep to the middle of the road";
// The crash barriers along the road's edges, and the strip inside them that warns of the edge.
constexpr float kRailHeight = 0.8f, kRailThickness = 0.4f, kStripWidth = 1.4f;
constexpr float kRailStop = 2.2f;  // how high the barrier's collider reaches

// Whether the truck is over the drop: the zones beside and below the road report to it, and a
// truck still there after a moment has gone over. One watch for all the zones, so sliding from one
// into the next does not start the moment again.
class EdgeWatch : public eng::Behaviour {
 public:
  static constexpr float kGraceSeconds = 2;
  static constexpr float kGone = 0.15f;  // no report this long: the truck is back on the road

  static constexpr float kNearQuiet = 6;  // said once, then not again for this long

  void touched() { lastTouch_ = eng::Time::time(); }
  // The truck runs close to the edge: tell the player before it touches the barrier.
  void nearEdge() {
    float now = eng::Time::time();
    if (over_ > 0 || (lastNear_ >= 0 && now - lastNear_ < kNearQuiet)) return;
    lastNear_ = now;
    notice::post(kNearEdge, 2.5f);
  }

  void LateUpdate() override {
    bool over = lastTouch_ >= 0 && eng::Time::time() - lastTouch_ < kGone;
    if (!over) {
      if (over_ > 0) notice::clear(kEdgeWarning);
      over_ = 0;
      return;
    }
    if (over_ == 0) notice::post(kEdgeWarning, kGraceSeconds, /*urgent=*/true);
    over_ += eng::Time::deltaTime();
    if (over_ > kGraceSeconds) failLevel(FailReason::OffRoad);
  }

 private:
  float lastTouch_ = -1, over_ = 0, lastNear_ = -1;
};

// A zone over the drop: it tells the watch while the truck is in it.
class DropZone : public eng::Behaviour {
 public:
  EdgeWatch* watch = nullptr;
  void OnTriggerStay(eng::Collider& other) override {
    if (watch && other.gameObject().compareTag("Player")) watch->touched();
  }
};

// A strip along the road's edge, inside the barrier: it tells the watch the truck is near the edge.
class EdgeStrip : public eng::Behaviour {
 public:
  EdgeWatch* watch = nullptr;
  void OnTriggerEnter(eng::Collider& other) override {
    if (watch && other.gameObject().compareTag("Player")) watch->nearEdge();
  }
};

EdgeWatch* gEdgeWatch = nullptr;  // the level being built's, for the zones it makes

// A zone that warns of the drop and fails the level a moment later.
void dropZone(GameObject* root, Vec3 at, Vec3 size) {
  assert(gEdgeWatch && "the level's watch is made before its zones");
  GameObject* zone = prefab::triggerZone(root, "Drop", at, size);
  zone->addComponent<DropZone>()->watch = gEdgeWatch;
  zone->getComponent<MapMark>()->kind = MapKind::Hazard;  // the site map draws the drop
}

// The crates' names, Crate1 to Crate10 in the order the road meets them.
std::string crateName(int i) { return "Crate" + std::to_string(i + 1); }

// The crates' names, the last first: the first one left is the goal.
std::vector<std::string> cratesLastFirst() {
  std::vector<std::string> names;
  for (int i = kCrateCount - 1; i >= 0; --i) names.push_back(crateName(i));
  return names;
}

// A stretch of raised road: a rock causeway whose top runs from `from` to `to` (y: the road's
// height at each end), reaching down below the ground, with its surface on top.
void causeway(GameObject* root, Vec3 from, Vec3 to, float width, TextureKind surface = TextureKind::RoadMarkings) {
  Vec3 d = to - from;
  float run = std::hypot(d.x, d.z), length = d.length();
  float yaw = std::atan2(d.x, d.z) * eng::kRad2Deg, pitch = -std::atan2(d.y, run) * eng::kRad2Deg;
  eng::Quat turn = eng::Quat::euler(pitch, yaw, 0);
  Vec3 up = turn * Vec3::up(), top = (from + to) * 0.5f;
  float thickness = std::max(from.y, to.y) + 3;  // deep enough to stand on the valley floor
  GameObject* body = prefab::solid(root, "Causeway", Primitive::Box, top - up * (thickness / 2),
                                   {width, thickness, length + 0.2f}, prefab::rock({length / 8, thickness / 6}));
  body->transform().setRotation(turn);
  auto tiles =
      surface == TextureKind::RoadMarkings ? eng::Vec2{1, length / (width * 2)} : eng::Vec2{width / 8, length / 8};
  prefab::shape(root, "RoadSurface", Primitive::Plane, top + up * 0.02f, {width - 0.6f, 1, length},
                prefab::textured(surface, tiles), {pitch, yaw, 0});
}

// A crash barrier standing on the line from `from` to `to`: a low concrete wall with a red band
// that follows the road's climb and stops a truck that runs wide, where the drop would take it.
void rail(GameObject* root, Vec3 from, Vec3 to) {
  Vec3 d = to - from;
  float run = std::hypot(d.x, d.z), length = d.length();
  float yaw = std::atan2(d.x, d.z) * eng::kRad2Deg, pitch = -std::atan2(d.y, run) * eng::kRad2Deg;
  eng::Quat turn = eng::Quat::euler(pitch, yaw, 0);
  Vec3 up = turn * Vec3::up(), mid = (from + to) * 0.5f;
  GameObject* wall = prefab::solid(root, "EdgeRail", Primitive::Box, mid + up * (kRailHeight / 2),
                                   {kRailThickness, kRailHeight, length + 0.3f}, prefab::paint(Color::hex(0xe9e6df)));
  wall->transform().setRotation(turn);
  // The wheels only feel the ground under them and the body rides above the wall's top: the
  // collider reaches up to the body, as a barrier's does.
  auto* stop = wall->getComponent<eng::BoxCollider>();
  stop->setSize({kRailThickness, kRailStop, length + 0.3f});
  stop->setCenter({0, (kRailStop - kRailHeight) / 2, 0});
  GameObject* band = prefab::shape(root, "EdgeRailBand", Primitive::Box, mid + up * (kRailHeight - 0.18f),
                                   {kRailThickness + 0.04f, 0.2f, length + 0.3f}, prefab::paint(Color::hex(0xd23a2a)));
  band->transform().setRotation(turn);
}

// The strip of road just inside a barrier on the line `from`-`to` (along x or z), on its
// `inward` side: driving onto it tells the player to keep to the middle before the truck touches
// the barrier.
void edgeStrip(GameObject* root, Vec3 from, Vec3 to, Vec3 inward) {
  bool alongX = std::abs(to.x - from.x) > std::abs(to.z - from.z);
  float run = alongX ? std::abs(to.x - from.x) : std::abs(to.z - from.z);
  float bottom = std::min(from.y, to.y), top = std::max(from.y, to.y) + 2.5f;
  Vec3 at = (from + to) * 0.5f + inward * (kRailThickness / 2 + kStripWidth / 2);
  Vec3 size = alongX ? Vec3{run, top - bottom, kStripWidth} : Vec3{kStripWidth, top - bottom, run};
  GameObject* zone = prefab::triggerZone(root, "EdgeStrip", {at.x, bottom, at.z}, size);
  zone->addComponent<EdgeStrip>()->watch = gEdgeWatch;
  zone->getComponent<MapMark>()->kind = MapKind::Road;  // on the road: the map draws no zone there
}

// A barrier with its warning strip, on the line `from`-`to`, the road on its `inward` side.
void guardedEdge(GameObject* root, Vec3 from, Vec3 to, Vec3 inward) {
  rail(root, from, to);
  edgeStrip(root, from, to, inward);
}

// How far a leg's barriers stop short of its ends, on the left and right of its way up: the
// inner barrier stops where the platform's mouth opens, so no end juts into the turn.
struct Cuts {
  float startLeft = 0, startRight = 0, endLeft = 0, endRight = 0;
};

// Both edges of a stretch of road `width` wide, each barrier cut back from its ends as `cuts` say.
void edges(GameObject* root, Vec3 from, Vec3 to, float width, Cuts cuts = {}) {
  Vec3 d = to - from;
  Vec3 right = Vec3{d.z, 0, -d.x} / std::hypot(d.x, d.z), along = d / d.length();
  for (float side : {-1.0f, 1.0f}) {
    Vec3 line = right * (side * (width / 2 - kRailThickness / 2));
    float cutFrom = side > 0 ? cuts.startRight : cuts.startLeft, cutTo = side > 0 ? cuts.endRight : cuts.endLeft;
    guardedEdge(root, from + line + along * cutFrom, to + line - along * cutTo, right * -side);
  }
}

// Fail zones hugging both rock flanks of a straight stretch (along x or along z) from the valley
// floor to 1.5 m under the road: a machine that slides off the edge and hangs on the flank is out
// of the level as surely as one that reaches the floor, while one on the road, even with a wheel
// over the edge, is well above them. A climbing stretch gets them in pieces that follow the road.
void flanks(GameObject* root, Vec3 from, Vec3 to, float width) {
  bool alongX = std::abs(to.x - from.x) > std::abs(to.z - from.z);
  float run = alongX ? std::abs(to.x - from.x) : std::abs(to.z - from.z), reach = 2.5f;
  int pieces = from.y == to.y ? 1 : std::max(1, int(std::ceil(run / 6)));
  for (int k = 0; k < pieces; ++k) {
    Vec3 a = from + (to - from) * (float(k) / float(pieces)), b = from + (to - from) * (float(k + 1) / float(pieces));
    float top = std::min(a.y, b.y) - 1.5f;
    if (top < 1) continue;  // low enough to drive off and back on
    Vec3 mid = (a + b) * 0.5f;
    float length = run / float(pieces);
    for (float side : {-1.0f, 1.0f}) {
      float off = side * (width / 2 + 0.25f + reach / 2);
      Vec3 at = alongX ? Vec3{mid.x, 0, mid.z + off} : Vec3{mid.x + off, 0, mid.z};
      Vec3 size = alongX ? Vec3{length, top, reach} : Vec3{reach, top, length};
      dropZone(root, at, size);
    }
  }
}

// A leg of road from point to point, each stretch its own causeway, barriers on its edges, those
// of its first and last stretch cut back from its ends as `cuts` say.
void leg(GameObject* root, std::initializer_list<Vec3> points, Cuts cuts = {}) {
  const Vec3* prev = nullptr;
  for (const Vec3& p : points) {
    if (prev) {
      Cuts here{.startLeft = prev == points.begin() ? cuts.startLeft : 0,
                .startRight = prev == points.begin() ? cuts.startRight : 0,
                .endLeft = &p == points.end() - 1 ? cuts.endLeft : 0,
                .endRight = &p == points.end() - 1 ? cuts.endRight : 0};
      causeway(root, *prev, p, kRoadWidth);
      edges(root, *prev, p, kRoadWidth, here);
      flanks(root, *prev, p, kRoadWidth);
    }
    prev = &p;
  }
}

// A hairpin platform's size: deep enough that the dump truck, driven in to its middle and
// turned at full lock, comes round without its nose touching the outer barrier.
constexpr float kPlatformDepth = 32;
// Where a leg meets a platform, the corner between the leg's inner barrier and the barrier across
// the gap is cut off by a slanted barrier this long each way: a truck that runs at it glances
// along it into the road, where a square corner or a barrier's end would stop it dead.
constexpr float kMouthSlant = 2.5f;
// How far a leg's inner barrier stops short of the leg's end at a platform.
constexpr float kMouthCut = 2 - kRailThickness / 2 + kMouthSlant;

// Closes the road the truck came up by once it is on the platform at the road's top and every
// crate below has been taken: nothing is left back there, and the only road open is the way on.
// A crate still lying below keeps the road open, so the player can go back for it.
class WayBack : public eng::Behaviour {
 public:
  GameObject* gate = nullptr;     // the barrier across the road, hidden while it is open
  int cratesBelow = 0;            // Crate1 up to this one lie on the road below
  float mouthX = 0, outward = 1;  // the platform starts at x `mouthX` and runs on along `outward`

  void Update() override {
    if (gate->activeSelf()) return;
    eng::VehicleController* truck = eng::VehicleController::current();
    if (!truck || outward * (truck->transform().position().x - mouthX) < kOnPlatform) return;
    for (int i = 0; i < cratesBelow; ++i) {
      eng::Transform* crate = gameObject().transform().find(crateName(i));
      if (crate && !crate->gameObject().destroyPending()) return;
    }
    gate->setActive(true);
  }

 private:
  static constexpr float kOnPlatform = 8;  // the whole truck past the mouth, and some
};

// The barrier that closes the road arrived by at `at` (across a leg running along x), with a
// chevron board on it facing the platform that points on towards the road onward (`onwardSouth`:
// it lies south of this one).
GameObject* wayBackGate(GameObject* root, Vec3 at, float outward, bool onwardSouth) {
  GameObject* gate = GameObject::create("WayBackGate", root);
  prefab::barrier(gate, "WayBackBarrier", at, kRoadWidth, 90);
  float faces = outward > 0 ? 90 : -90;  // towards the platform
  // Seen from the platform looking back west (east), south is on the viewer's left (right).
  prefab::chevronBoard(gate, {}, faces, onwardSouth == (outward < 0))
      ->transform()
      .setPosition(at + Vec3{outward * 0.6f, 0, 0});
  gate->setActive(false);
  return gate;
}

// A hairpin: a flat platform beyond the legs' ends at `x`, from one leg's outer edge to the other's,
// the turn's outer side (`outward` +1 east, -1 west) marked by chevron boards. The truck comes up
// leg A (climbing `climbA` per metre to the platform) and leaves by leg B; once the crates below
// are taken leg A's mouth closes, and boards and an arrow on the road show leg B's mouth.
void hairpin(GameObject* root, float x, float zA, float zB, float y, float outward, float climbA, int cratesBelow) {
  const float depth = kPlatformDepth, zMid = (zA + zB) / 2, span = std::abs(zA - zB) + kRoadWidth;
  float cx = x + outward * (depth / 2 - 2);
  causeway(root, {cx, y, zMid + span / 2}, {cx, y, zMid - span / 2}, depth, TextureKind::Asphalt);
  flanks(root, {cx, y, zMid + span / 2}, {cx, y, zMid - span / 2}, depth);
  for (float dz : {-8.0f, 0.0f, 8.0f}) {
    GameObject* board = prefab::chevronBoard(root, {}, outward > 0 ? -90 : 90, outward > 0);
    board->transform().setPosition({x + outward * (depth - 3.5f), y, zMid + dz});
  }
  // Barriers round the platform's three open sides, carrying on those of the legs' outer edges,
  // and across the gap between the legs' ends on its inner side.
  const float t = kRailThickness / 2, xIn = x - outward * 2, xOut = x + outward * (depth - 2);
  const float zN = zMid + span / 2, zS = zMid - span / 2;
  guardedEdge(root, {xOut - outward * t, y, zN}, {xOut - outward * t, y, zS}, {-outward, 0, 0});
  guardedEdge(root, {xIn, y, zN - t}, {xOut, y, zN - t}, {0, 0, -1});
  guardedEdge(root, {xIn, y, zS + t}, {xOut, y, zS + t}, {0, 0, 1});
  // The gap's barrier, its corners with the legs' inner barriers slanted off, each over a shelf
  // of rock that carries the road out to the slant.
  const float xGap = xIn + outward * t, s = kMouthSlant;
  const float zGapN = std::max(zA, zB) - kRoadWidth / 2 + t, zGapS = std::min(zA, zB) + kRoadWidth / 2 - t;
  rail(root, {xGap, y, zGapN - s}, {xGap, y, zGapS + s});
  for (float zLeg : {zA, zB}) {
    float zEdge = zLeg == std::max(zA, zB) ? zGapN : zGapS, inward = zEdge < zLeg ? -1.0f : 1.0f;
    float yBack = y - (zLeg == zA ? climbA : 0) * (std::abs(x - xGap) + s);
    rail(root, {xGap - outward * s, yBack, zEdge}, {xGap, y, zEdge + inward * s});
    causeway(root, {xGap - outward * s, yBack, zEdge + inward * s / 2},
             {xGap + outward * 0.5f, y, zEdge + inward * s / 2}, s + 0.4f, TextureKind::Asphalt);
  }
  // Leg A's mouth, closed once there is nothing left below; leg B's mouth, shown by a board on
  // the far barrier that faces the truck coming round and an arrow on the road into it.
  bool onwardSouth = zB < zA;
  float xGate = xGap - outward * (s + 1.5f);
  GameObject* gate = wayBackGate(root, {xGate, y - climbA * std::abs(x - xGate), zA}, outward, onwardSouth);
  auto* wayBack = root->addComponent<WayBack>();
  wayBack->gate = gate;
  wayBack->cratesBelow = cratesBelow;
  wayBack->mouthX = xGap;
  wayBack->outward = outward;
  float zFar = onwardSouth ? zS + 0.8f : zN - 0.8f;
  // The far barrier's board faces back up the platform; the way on is back towards the legs.
  bool pointsRight = onwardSouth ? outward > 0 : outward < 0;
  prefab::chevronBoard(root, {}, onwardSouth ? 0 : 180, pointsRight)
      ->transform()
      .setPosition({x + outward * 8, y, zFar});
  prefab::roadArrow(root, {}, outward > 0 ? -90 : 90, prefab::Lane::Straight)
      ->transform()
      .setPosition({x - outward * 5, y + 0.045f, zB});
}

// The valley floor: a river along each gorge and the zones that fail a machine that falls.
void gorges(GameObject* root) {
  auto water = prefab::paint(Color::hex(0x3d6f8f));
  for (float z : {(kLeg1 + kLeg2) / 2, (kLeg2 + kLeg3) / 2})
    prefab::shape(root, "River", Primitive::Plane, {-15, 0.03f, z}, {150, 1, 12}, water);
  prefab::shape(root, "River", Primitive::Plane, {-15, 0.03f, kLeg1 + 12}, {150, 1, 8}, water);
  for (Vec3 p : {Vec3{-60, 0, -315}, Vec3{10, 0, -318}, Vec3{-30, 0, -346}, Vec3{30, 0, -343}, Vec3{-5, 0, -287}})
    prefab::shape(root, "Boulder", Primitive::Sphere, p, {5, 3, 4}, prefab::rock());
  // Down here is out of the level: the east part under the whole switchback, and the far side of
  // the upper hairpin (the approach along the first leg stays clear of both).
  dropZone(root, {-9, 0, -328}, {142, 2, 94});
  dropZone(root, {-97, 0, -346}, {18, 2, 56});
}

// Rock faces behind the top leg, pines on the slopes, the depot at the foot and the summit's yard.
void scenery(GameObject* root) {
  for (int i = 0; i < 6; ++i)
    prefab::shape(root, "Crag", Primitive::Sphere, {-110.0f + float(i) * 36, 0, -410 - float(i % 2) * 14},
                  {46, 44 + float(i % 3) * 12, 40}, prefab::rock());
  for (int i = 0; i < 14; ++i) {
    Vec3 p{-150.0f + float(i) * 17, 0, -270.0f - float((i * 7) % 5) * 3};
    if (i % 4 == 3) p = {p.x, 0, -385.0f - float(i % 3) * 4};
    prefab::tree(root, p, 9 + float(i % 3), 1 + 2 * (i % 2));  // firs in two shades
  }
  prefab::ground(root, "FootYard", {-128, 0.006f, kLeg1}, {34, 24}, TextureKind::Gravel, 6);
  prefab::shed(root, "HaulDepot", {-136, 0, kLeg1 - 9}, {10, 4, 6}, Color::hex(0xc9b48a));
  prefab::road(root, "FootRoad", {-136, 0, kLeg1}, {-100, 0, kLeg1}, kRoadWidth);
  prefab::shed(root, "SummitStore", {40, 12, kLeg3 - 3}, {6, 3.5f, 8}, Color::hex(0x9aa7b4), 90);
}

void build(GameObject* root) {
  // Up from the foot eastwards, the first hairpin, back west and up, the second, east to the top.
  // Each climb rises 3 m in about 40 (4 degrees): a loaded truck stopped on it holds there, where
  // the steeper climbs rolled it back down.
  gEdgeWatch = root->addComponent<EdgeWatch>();
  // The inner barrier of each leg stops where its platform's mouth opens.
  constexpr float kFootLevel = 3;
  leg(root, {{-100, 0, kLeg1}, {-60, 3, kLeg1}, {-10, 3, kLeg1}, {28, 6, kLeg1}},
      {.startLeft = kFootLevel, .startRight = kFootLevel, .endRight = kMouthCut});
  // Where the foot road meets the first leg, the barriers' ends turn out, away from the road, in
  // a long taper a truck slides along; the first metres of each stand level, so the climbing
  // barrier's end leans nowhere out past the taper. The taper ends a little inside the barrier's
  // face: a truck sliding off it steps away from the barrier, never onto the barrier's corner.
  for (float side : {-1.0f, 1.0f}) {
    float z = kLeg1 + side * (kRoadWidth / 2 - kRailThickness / 2);
    rail(root, {-107, 0, z + side * kMouthSlant}, {-100, 0, z - side * 0.08f});
    guardedEdge(root, {-100, 0, z}, {-100 + kFootLevel, 0, z}, {0, 0, -side});
  }

  hairpin(root, 28, kLeg1, kLeg2, 6, 1, 3.0f / 38, 4);
  leg(root, {{28, 6, kLeg2}, {-10, 6, kLeg2}, {-50, 9, kLeg2}, {-68, 9, kLeg2}},
      {.startRight = kMouthCut, .endLeft = kMouthCut});
  hairpin(root, -68, kLeg2, kLeg3, 9, -1, 0, 7);
  leg(root, {{-68, 9, kLeg3}, {-30, 9, kLeg3}, {10, 12, kLeg3}}, {.startLeft = kMouthCut});
  causeway(root, {10, 12, kLeg3}, {44, 12, kLeg3}, 16, TextureKind::Gravel);
  edges(root, {10, 12, kLeg3}, {44, 12, kLeg3}, 16);
  rail(root, {43.8f, 12, kLeg3 - 8}, {43.8f, 12, kLeg3 + 8});
  for (float side : {-1.0f, 1.0f})  // the summit's shoulders either side of the top leg's end
    rail(root, {10.2f, 12, kLeg3 + side * kRoadWidth / 2}, {10.2f, 12, kLeg3 + side * 8});
  gorges(root);
  scenery(root);

  // Every crate lies on the middle of the road, none out by the drop (at the road's height there).
  const Vec3 crates[kCrateCount] = {{-80, 1.5f, kLeg1},
                                    {-45, 3, kLeg1},
                                    {-20, 3, kLeg1},
                                    {15, 4.97f, kLeg1},
                                    {43, 6, (kLeg1 + kLeg2) / 2},
                                    {5, 6, kLeg2},
                                    {-35, 7.88f, kLeg2},
                                    {-83, 9, (kLeg2 + kLeg3) / 2},
                                    {-45, 9, kLeg3},
                                    {25, 12, kLeg3}};
  const char* tags[] = {"Pickup1", "Pickup2", "Pickup3", "Pickup4"};
  for (int i = 0; i < kCrateCount; ++i) prefab::materialCrate(root, crateName(i), crates[i], tags[i % 4]);
  prefab::materialsMeter(root);
  noticePlate(root);
  for (float x : {-52.0f, -30.0f})
    prefab::roadArrow(root, {}, 90, prefab::Lane::Straight)->transform().setPosition({x, 3.045f, kLeg1});
  prefab::dumpTruck(root, "DumpTruck", {-126, 0, kLeg1}, 90);
}

}  // namespace

LevelRow level17() {
  return {.number = 17,
          .title = "Mountain haul",
          .help = "Collect the crates along the mountain road. Stay away from the edges!",
          .machine = Machine::DumpTruck,
          .timeLimit = 190,
          .helpPanel = 17,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Hidden,
          .health2 = Show::Shown,
          .mood = SiteMood::Morning,
          .build = build,
          // Up the first leg past four crates, round the east hairpin, up the second leg, round the
          // west hairpin and along the top leg to the last crate on the summit.
          .route = {{.position = {-100, 0, kLeg1}, .speedKmh = 30},
                    {.position = {-80, 0, kLeg1}, .speedKmh = 28},
                    {.position = {-45, 0, kLeg1}, .speedKmh = 28},
                    {.position = {-20, 0, kLeg1}, .speedKmh = 28},
                    {.position = {15, 0, kLeg1}, .speedKmh = 26},
                    {.position = {28, 0, kLeg1 - 0.5f}, .speedKmh = 16},
                    {.position = {38.6f, 0, kLeg1 - 4.4f}, .speedKmh = 14},
                    {.position = {43, 0, (kLeg1 + kLeg2) / 2}, .speedKmh = 14},
                    {.position = {38.6f, 0, kLeg2 + 4.4f}, .speedKmh = 14},
                    {.position = {28, 0, kLeg2}, .speedKmh = 16},
                    {.position = {5, 0, kLeg2}, .speedKmh = 28},
                    {.position = {-35, 0, kLeg2}, .speedKmh = 26},
                    {.position = {-68, 0, kLeg2}, .speedKmh = 16},
                    {.position = {-78.6f, 0, kLeg2 - 4.4f}, .speedKmh = 14},
                    {.position = {-83, 0, (kLeg2 + kLeg3) / 2}, .speedKmh = 14},
                    {.position = {-78.6f, 0, kLeg3 + 4.4f}, .speedKmh = 14},
                    {.position = {-68, 0, kLeg3}, .speedKmh = 16},
                    {.position = {-45, 0, kLeg3}, .speedKmh = 28},
                    {.position = {-10, 0, kLeg3}, .speedKmh = 26},
                    {.position = {25, 0, kLeg3}, .speedKmh = 15},
                    {.position = {32, 0, kLeg3}, .speedKmh = 8}},
          .goals = cratesLastFirst()};
}
