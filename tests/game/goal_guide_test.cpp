// The guide: which goal a level points at as its task advances, and an arrow that points there
// while showing the camera its face.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/render/mesh_renderer.h"
#include "src/level/goal_guide.h"
#include "src/scenes/prefabs/guide_marks.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/vehicles.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// Creates a named object under a parent at a world position: setPosition runs after parenting, so
// the coordinates are not relative to the parent.
GameObject* place(GameObject* parent, const char* name, Vec3 at, bool active = true) {
  GameObject* o = GameObject::create(name, parent);
  o->transform().setPosition(at);
  o->setActive(active);
  return o;
}

TEST(CurrentGoal, IsTheLastListedActiveGoalAndTheNearestOfItsName) {
  test::Harness h;
  GameObject *level = nullptr, *bay1 = nullptr, *bay2 = nullptr, *crateNear = nullptr, *crateFar = nullptr;
  GameObject* hidden = nullptr;
  h.world.registerScene("Goals", [&] {
    level = GameObject::create("Level");
    bay1 = place(level, "Bay1", {0, 0, 50});
    bay2 = place(level, "Bay2", {0, 0, 90}, false);
    // The crates sit one level deeper than the bays, so the search has to reach below direct
    // children. Their parent stands at the origin, nearer than either crate, and must not be taken
    // for a "Crate".
    GameObject* crates = place(level, "Crates", {});
    crateFar = place(crates, "Crate", {40, 0, 0});
    crateNear = place(crates, "Crate", {-10, 0, 0});
    hidden = place(level, "Hidden", {});
    // The goal itself stays active and only its parent is switched off, so a check of the object's
    // own flag would wrongly accept it.
    place(hidden, "Finish", {5, 0, 5});
    hidden->setActive(false);
  });
  h.open("Goals");
  const std::vector<std::string> bays = {"Bay1", "Bay2"};
  EXPECT_EQ(currentGoal(level, bays, {}), bay1) << "the second bay is not open yet";
  bay2->setActive(true);
  EXPECT_EQ(currentGoal(level, bays, {}), bay2) << "the task moved on";
  // Distance is measured from the origin passed as the last argument: the near crate is 10 away,
  // the far one 40, although the far one was created first.
  EXPECT_EQ(currentGoal(level, {"Crate"}, {}), crateNear);
  crateNear->setActive(false);
  EXPECT_EQ(currentGoal(level, {"Crate"}, {}), crateFar) << "a collected crate is no goal";
  EXPECT_EQ(currentGoal(level, {"Finish"}, {}), nullptr) << "under an inactive parent";
  EXPECT_EQ(currentGoal(nullptr, bays, {}), nullptr);
  EXPECT_EQ(currentGoal(level, {}, {}), nullptr);
}

GuideWay wayOf(std::vector<Vec3> points, std::vector<bool> handOver = {}) {
  handOver.resize(points.size(), false);
  return {std::move(points), std::move(handOver)};
}

TEST(GuideLead, LeadsAlongTheWayAndRoundItsTurnsToTheGoal) {
  // North 100 m, then east 50 m to the goal; the way runs on past it to a later goal.
  const GuideWay way = wayOf({{0, 0, 0}, {0, 0, 100}, {50, 0, 100}, {50, 0, 160}});
  const Vec3 goal{50, 0, 100};
  struct Case {
    Vec3 at, want;
    const char* what;
  };
  for (Case c : {Case{{0, 0, 20}, {0, 0, 38}, "on the first leg: straight up the road"},
                 Case{{0, 0, 90}, {8, 0, 100}, "short of the corner: round it"},
                 Case{{-30, 0, 50}, {0, 0, 68}, "off the road: back to it, ahead"},
                 Case{{0, 0, -40}, {0, 0, 18}, "behind the start: along the first leg"},
                 Case{{40, 0, 100}, goal, "nearer than the look-ahead: the goal"},
                 Case{{50, 0, 150}, goal, "past it on the later way: back to this goal"}}) {
    SCOPED_TRACE(c.what);
    Vec3 p = guideLead(way, goal, c.at, 0, 18).point;
    EXPECT_NEAR(p.x, c.want.x, 0.01f);
    EXPECT_NEAR(p.z, c.want.z, 0.01f);
  }
  Vec3 direct = guideLead({}, goal, {0, 0, 0}, 0, 18).point;
  EXPECT_EQ(direct.x, goal.x) << "a level without a way: straight at the goal";
}

TEST(GuideLead, AfterACutCornerNeverPointsBackAtTheCornerPassed) {
  // North 40 m to a corner, then east 80 m to the goal. The truck cuts the corner across the
  // field: the nearest point of the whole way is, for a while, on the leg it left behind.
  const GuideWay way = wayOf({{0, 0, 0}, {0, 0, 40}, {80, 0, 40}});
  const Vec3 corner{0, 0, 40}, goal{80, 0, 40};
  const Vec3 drive[] = {{0, 0, 5},  {0, 0, 15},  {1, 0, 22},  {4, 0, 28},  {9, 0, 33},
                        {8, 0, 31}, {15, 0, 36}, {22, 0, 38}, {30, 0, 39}, {45, 0, 40}};
  float progress = 0;
  bool turned = false;
  for (Vec3 at : drive) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.z);
    GuideLead lead = guideLead(way, goal, at, progress, 18);
    EXPECT_GE(lead.progress, progress) << "the way passed stays passed";
    progress = lead.progress;
    Vec3 toLead = lead.point - at, toCorner = corner - at;
    turned = turned || at.x > 6;  // past the corner's line, on the way east
    if (turned) {
      EXPECT_GT(toLead.x, 0) << "on along the road east, not back to the corner";
      EXPECT_LT(eng::dot(Vec3{toLead.x, 0, toLead.z}.normalized(), Vec3{toCorner.x, 0, toCorner.z}.normalized()), 0.9f)
          << "pointing at the corner it cut";
    }
    ASSERT_GE(lead.road.size(), 2u);
    EXPECT_NEAR(lead.road.back().x, goal.x, 0.01f) << "the road drawn ends at the goal";
  }
  EXPECT_GT(progress, 40) << "the corner counts as passed";
}

TEST(GuideLead, TheNextMachineIsLedAlongItsOwnWayNotTheOneItFollows) {
  // The dozer's way north to its bay off to the west; then the truck's, up the same road from
  // farther back and on east.
  const GuideWay way = wayOf({{0, 0, 0}, {0, 0, 60}, {-12, 0, 64}, {0, 0, -20}, {0, 0, 60}, {40, 0, 64}},
                             {false, false, true, false, false, false});
  const Vec3 bay{-12, 0, 64}, truckGoal{40, 0, 64};
  float progress = 0;
  for (Vec3 at : {Vec3{0, 0, 10}, Vec3{0, 0, 40}, Vec3{-6, 0, 62}})
    progress = guideLead(way, bay, at, progress, 18).progress;
  progress = nextMachineStart(way, progress);
  EXPECT_NEAR(progress, 60 + std::hypot(12.0f, 4.0f), 0.01f) << "the truck's way starts after the hand-over";
  // The truck on the road the dozer took: led on north and east, never into the dozer's bay.
  for (Vec3 at : {Vec3{0, 0, -15}, Vec3{0, 0, 30}, Vec3{0, 0, 52}}) {
    SCOPED_TRACE(at.z);
    GuideLead lead = guideLead(way, truckGoal, at, progress, 18);
    progress = lead.progress;
    EXPECT_GE(lead.point.x, -0.01f) << "towards the dozer's bay";
    EXPECT_GT(lead.point.z, at.z - 0.01f);
  }
  EXPECT_EQ(nextMachineStart(way, progress), progress) << "no machine after the truck";
}

// The arrow's heading seen from a vehicle driving north (+Z) at `at`: degrees to the right.
float headingRight(const GuideLead& lead, Vec3 at) {
  return std::atan2(lead.point.x - at.x, lead.point.z - at.z) / eng::kDeg2Rad;
}

TEST(GuideLead, BendsTowardsACornerBeforeTheVehicleReachesIt) {
  // North 100 m to a corner, then on to a goal 60 m beyond it; the vehicle comes up the first
  // leg. The guide's own look-ahead and turn distance, so a guide that reads the way only from
  // the vehicle (and so points straight on until the corner is almost under it) fails here.
  const GoalGuide guide;
  struct Case {
    std::vector<Vec3> way;
    float side;  // +1 the corner turns right, -1 left
    const char* what;
  };
  for (const Case& c : {Case{{{0, 0, 0}, {0, 0, 100}, {60, 0, 100}}, 1, "a right turn"},
                        Case{{{0, 0, 0}, {0, 0, 100}, {-60, 0, 100}}, -1, "a left turn"},
                        Case{{{0, 0, 0}, {0, 0, 100}, {12, 0, 100}, {12, 0, 0}}, 1, "a hairpin to the right"},
                        Case{{{0, 0, 0}, {0, 0, 100}, {-40, 0, 140}}, -1, "a half-left bend"},
                        Case{{{0, 0, 0}, {0, 0, 100}, {22, 0, 100}}, 1, "the goal just round the corner"}}) {
    SCOPED_TRACE(c.what);
    const GuideWay way = wayOf(c.way);
    const Vec3 goal = c.way.back();
    auto heading = [&](Vec3 at, float progress) {
      return headingRight(guideLead(way, goal, at, progress, guide.lookAhead, guide.turnAhead), at);
    };
    EXPECT_NEAR(heading({0, 0, 50}, 50), 0, 1) << "far from the corner: straight on";
    const float early = c.side * heading({0, 0, 82}, 82);
    EXPECT_GT(early, 25) << "18 m short of the corner the arrow already leans into the turn";
    EXPECT_GT(c.side * heading({0, 0, 90}, 90), early) << "and turns on as the corner nears";
    // Just round the corner: on along the new leg, never back down the road passed.
    Vec3 after = c.way[2] - c.way[1];
    after = after.normalized() * 4 + c.way[1];
    GuideLead lead = guideLead(way, goal, after, 104, guide.lookAhead, guide.turnAhead);
    Vec3 toLead = (lead.point - after).normalized(), toCorner = (c.way[1] - after).normalized();
    EXPECT_LT(eng::dot(toLead, toCorner), 0.9f) << "pointing back at the corner passed";
    EXPECT_GT(c.side * (lead.point.x - after.x), -0.01f) << "on round the turn, not back across it";
  }
}

TEST(GuideLead, AGoalLeftBehindIsLedBackTo) {
  // A crate beside the road at 30 m that the truck drove past to 80 m.
  const GuideWay way = wayOf({{0, 0, 0}, {0, 0, 100}});
  const Vec3 crate{3, 0, 30};
  GuideLead lead = guideLead(way, crate, {0, 0, 80}, 80, 18);
  EXPECT_LT(lead.point.z, 80) << "back down the road to the crate";
}

TEST(GoalGuide, TheArrowStepsAsideWhereTheGoalIsInPlainSightAhead) {
  test::Harness h;
  GoalGuide* guide = nullptr;
  h.world.registerScene("Guide", [&] {
    GameObject* level = GameObject::create("Level");
    prefab::ground(GameObject::create("Site"), "Ground", {0, 0, 0}, {600, 600}, eng::TextureKind::Dirt);
    place(level, "Bay", {0, 0, 100});
    prefab::dumpTruck(level, "DumpTruck", {0, 0, 0}, 0);
    guide = GameObject::create("Guide")->addComponent<GoalGuide>();
    guide->level = level;
    guide->goals = {"Bay"};
    guide->arrow = GameObject::create("Arrow");
  });
  h.open("Guide");
  eng::VehicleController* v = eng::VehicleController::current();
  ASSERT_NE(v, nullptr);
  struct Case {
    Vec3 at;
    float yaw;
    bool shown;
    const char* what;
  };
  for (Case c : {Case{{0, 0, 20}, 0, true, "far off"}, Case{{0, 0, 80}, 0, false, "near and straight ahead"},
                 Case{{0, 0, 80}, 180, true, "near but behind"}, Case{{20, 0, 90}, 0, true, "near, off to the side"},
                 Case{{0, 0, 96}, 180, false, "at the goal"}}) {
    SCOPED_TRACE(c.what);
    v->transform().setPositionAndRotation(c.at + Vec3{0, 1, 0}, eng::Quat::euler(0, c.yaw, 0));
    h.frames(1);
    EXPECT_EQ(guide->arrow->activeSelf(), c.shown);
  }
}

// The beacon on the goal shows it from across the site, but close by it must let the bay's own
// lines read: its ground ring fades away and its column thins, yet never vanishes.
TEST(GoalBeacon, ThinsAsTheVehicleComesUpToTheGoal) {
  test::Harness h;
  GameObject* beacon = nullptr;
  h.world.registerScene("Beacon", [&] {
    prefab::ground(GameObject::create("Site"), "Ground", {0, 0, 0}, {600, 600}, eng::TextureKind::Dirt);
    prefab::dumpTruck(nullptr, "DumpTruck", {0, 0, 0}, 0);
    beacon = prefab::goalBeacon(nullptr);
    beacon->transform().setPosition({0, 0, 100});
  });
  h.open("Beacon");
  eng::VehicleController* v = eng::VehicleController::current();
  ASSERT_NE(v, nullptr);
  auto alpha = [&](const char* part) {
    for (auto* r : beacon->getComponentsInChildren<eng::MeshRenderer>())
      if (r->gameObject().name() == part) return r->material().color.a;
    return -1.0f;
  };
  struct Case {
    float distance;
    bool ringShown, columnFull;
  };
  for (Case c : {Case{80, true, true}, Case{20, true, false}, Case{3, false, false}}) {
    SCOPED_TRACE(c.distance);
    v->transform().setPosition({0, 1, 100 - c.distance});
    h.frames(1);
    EXPECT_EQ(alpha("Ring") > 0.01f, c.ringShown);
    EXPECT_EQ(alpha("Column") > 0.29f, c.columnFull);
    EXPECT_GT(alpha("Column"), 0.05f) << "the goal is still found close by";
  }
}

TEST(ArrowRotation, FacesTheCameraAndPointsUpForAheadDownForBehind) {
  const Vec3 at{0, 4, 0}, eye{0, 5.5f, -10};  // the follow camera behind the vehicle
  struct Case {
    Vec3 towards;
    float up, right;  // the tip's rise and its lean to the camera's right, each -1, 0 or 1
    const char* what;
  };
  for (Case c : {Case{{0, 0, 50}, 1, 0, "straight on"}, Case{{0, 0, -50}, -1, 0, "behind"},
                 Case{{50, 0, 0}, 0, 1, "to the right"}, Case{{-50, 0, 0}, 0, -1, "to the left"},
                 Case{{30, 0, 30}, 1, 1, "ahead and right"}}) {
    SCOPED_TRACE(c.what);
    eng::Quat q = arrowRotation(at, c.towards, eye);
    Vec3 f = q * Vec3::forward(), face = q * Vec3::up();
    const Vec3 right{1, 0, 0};
    if (c.up != 0) {
      EXPECT_GT(f.y * c.up, 0.4f) << "the tip rises for ahead and falls for behind";
    } else {
      EXPECT_NEAR(f.y, 0, 0.01f);
    }
    if (c.right != 0) {
      EXPECT_GT(eng::dot(f, right) * c.right, 0.5f);
    } else {
      EXPECT_NEAR(eng::dot(f, right), 0, 0.01f);
    }
    EXPECT_GT(eng::dot(face, (eye - at).normalized()), 0.5f) << "its face, not its edge, towards the camera";
  }
  // Straight on, it leans away from the camera: a 3D arrow on its way.
  Vec3 ahead = arrowRotation(at, {0, 0, 50}, eye) * Vec3::forward();
  EXPECT_GT(ahead.z, 0.3f);
}

}  // namespace
