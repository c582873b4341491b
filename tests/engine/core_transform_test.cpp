// World and local transforms through the hierarchy, Euler angles in degrees.
#include <gtest/gtest.h>

#include "engine/core/world.h"

using namespace eng;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesRoundTripInZeroTo360) {
  struct Case { Vec3 in, out; };
  for (Case c : {Case{{0, 90, 0}, {0, 90, 0}}, Case{{0, -90, 0}, {0, 270, 0}}, Case{{30, 45, 60}, {30, 45, 60}},
                 Case{{-10, 350, 5}, {350, 350, 5}}, Case{{0, 180, 0}, {0, 180, 0}}}) {
    // The margin is in degrees and wider than the default, as the angles pass through a quaternion
    // and back. Results lie in 0 to 360, so -90 comes out as 270 and -10 as 350.
    expectNear(Quat::euler(c.in).eulerAngles(), c.out, 1e-2f);
  }
  // Yaw of +90 turns forward (+Z) to the right (+X).
  expectNear(Quat::euler({0, 90, 0}) * Vec3::forward(), Vec3::right());
}

TEST(Transform, WorldValuesComposeThroughParents) {
  World world;
  world.registerScene("S", [] {});
  world.loadSceneNow("S");
  GameObject* p = GameObject::create("P");
  GameObject* c = GameObject::create("C", p);
  p->transform().setLocalPosition({10, 0, 0});
  p->transform().setLocalEulerAngles({0, 90, 0});
  p->transform().setLocalScale({2, 2, 2});
  c->transform().setLocalPosition({0, 0, 1});
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by the parent's yaw to (2, 0, 0), then
  // moved by (10, 0, 0).
  expectNear(c->transform().position(), {12, 0, 0});
  expectNear(c->transform().lossyScale(), {2, 2, 2});
  expectNear(c->transform().eulerAngles(), {0, 90, 0});

  c->transform().setPosition({10, 5, 0});
  // Setting a world position works backwards: (10, 5, 0) less the parent's place is (0, 5, 0),
  // which yaw leaves alone, and the scale of 2 halves it.
  expectNear(c->transform().localPosition(), {0, 2.5f, 0});
  c->transform().setEulerAngles({0, 0, 0});
  // A world yaw of 0 under a parent at 90 needs a local yaw of -90, reported as 270.
  expectNear(c->transform().localEulerAngles(), {0, 270, 0});

  // Re-parenting keeps the world pose.
  Vec3 before = c->transform().position();
  c->transform().setParent(nullptr);
  expectNear(c->transform().position(), before);
  expectNear(c->transform().localScale(), {2, 2, 2});  // the world scale stays
  EXPECT_EQ(c->parent(), nullptr);
  c->transform().setParent(&p->transform());
  expectNear(c->transform().position(), before);
  // Back under a parent of scale 2, the world scale of 2 needs a local scale of only 1.
  expectNear(c->transform().localScale(), {1, 1, 1});
  EXPECT_EQ(p->transform().find("C"), &c->transform());
}

TEST(Transform, ActivationFollowsTheParent) {
  World world;
  world.registerScene("S", [] {});
  world.loadSceneNow("S");
  GameObject* p = GameObject::create("P");
  GameObject* c = GameObject::create("C", p);
  p->setActive(false);
  // The child's own flag is untouched, so reactivating the parent is enough to bring it back.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_EQ(GameObject::find("C"), nullptr);
  p->setActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
}

}  // namespace
