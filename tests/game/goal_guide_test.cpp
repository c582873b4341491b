// The guide: which goal a level points at as its task advances, and an arrow that points there
// while showing the camera its face.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "src/level/goal_guide.h"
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

TEST(GuidePoint, LeadsAlongTheWayAndRoundItsTurnsToTheGoal) {
  // North 100 m, then east 50 m to the goal; the way runs on past it to a later goal.
  const std::vector<Vec3> way = {{0, 0, 0}, {0, 0, 100}, {50, 0, 100}, {50, 0, 160}};
  const Vec3 goal{50, 0, 100};
  struct Case {
    Vec3 at, want;
    const char* what;
  };
  // The look-ahead is 18, measured along the way from the point on it nearest the truck. From z
  // 90, 10 go to the corner and the other 8 lead east, giving (8, 100). From (-30, 50) the nearest
  // point is z 50, giving 68. Before the start the nearest point is the start itself, giving 18.
  // At (40, 100) only 10 remain, so the result stops at the goal.
  for (Case c : {Case{{0, 0, 20}, {0, 0, 38}, "on the first leg: straight up the road"},
                 Case{{0, 0, 90}, {8, 0, 100}, "short of the corner: round it"},
                 Case{{-30, 0, 50}, {0, 0, 68}, "off the road: back to it, ahead"},
                 Case{{0, 0, -40}, {0, 0, 18}, "behind the start: along the first leg"},
                 Case{{40, 0, 100}, goal, "nearer than the look-ahead: the goal"},
                 Case{{50, 0, 150}, goal, "past it on the later way: back to this goal"}}) {
    SCOPED_TRACE(c.what);
    Vec3 p = guidePoint(way, goal, c.at, 18);
    EXPECT_NEAR(p.x, c.want.x, 0.01f);
    EXPECT_NEAR(p.z, c.want.z, 0.01f);
  }
  // The goal is over 100 away, yet the result is the goal itself, not a point 18 towards it.
  Vec3 direct = guidePoint({}, goal, {0, 0, 0}, 18);
  EXPECT_EQ(direct.x, goal.x) << "a level without a way: straight at the goal";
}

TEST(ArrowRotation, PointsAtTheGoalAndFacesTheCamera) {
  struct Case {
    Vec3 goal, eye;
  };
  const Vec3 at{0, 4, 0};
  // The goals lie ahead, to the right, behind to the left and straight behind, and the last case
  // moves the camera to the other side, so the face must turn with the eye while the heading
  // stays.
  for (Case c : {Case{{0, 0, 100}, {0, 4, -9}}, Case{{100, 0, 0}, {0, 4, -9}}, Case{{-30, 0, -30}, {0, 4, -9}},
                 Case{{0, 0, -100}, {0, 4, -9}}, Case{{0, 0, 100}, {0, 4, 9}}}) {
    SCOPED_TRACE(testing::Message() << "goal " << c.goal.x << "," << c.goal.z << " eye z " << c.eye.z);
    eng::Quat q = arrowRotation(at, c.goal, c.eye);
    Vec3 f = q * Vec3::forward(), up = q * Vec3::up();
    Vec3 toGoal = Vec3{c.goal.x, 0, c.goal.z}.normalized();
    // Height is dropped from both directions, as the arrow floats at 4 and the goals lie at 0. A
    // dot product of 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(eng::dot(Vec3{f.x, 0, f.z}.normalized(), toGoal), 0.999f) << "points the way on the ground";
    // The forward vector has length one, so this asks for a dip of at least about 11.5 degrees.
    EXPECT_LT(f.y, -0.2f) << "nose dipped";
    // The top of the arrow may lean at most about 69 degrees away from the line to the camera; at
    // 90 only the edge would show.
    EXPECT_GT(eng::dot(up, (c.eye - at).normalized()), 0.35f) << "its face, not its edge, towards the camera";
  }
}

}  // namespace
