// Rigid bodies, collision reports and ray casts with real Bullet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

using namespace eng;

namespace {

// Checks rigid bodies, collision reports and ray casts by running small scenes through a World on
// real Bullet. Each test hands build a function that creates its objects, and build loads it at
// once. The test then steps frames of 0.02 s and reads back poses, velocities or ray hits.
// CollisionRecorder behaviours append what they hear to the global g_hits, which outlives each
// world, so the fixture empties it before every test.
struct Hit {
  // For a collider on a child of a body, `other` names the body's object and `otherCollider` the
  // child's own, as in "Truck" and "Blade".
  std::string receiver, other, otherCollider;
  Vec3 relativeVelocity;
  Vec3 normal;
};
std::vector<Hit> g_hits;

class CollisionRecorder : public Behaviour {
 public:
  void OnCollisionEnter(Collision& c) override {
    // Names are stored as strings, so a record stays readable after its objects are gone.
    g_hits.push_back({gameObject().name(), c.gameObject->name(), c.collider->gameObject().name(), c.relativeVelocity,
                      c.normal});
  }
};

// The slab is 1 m thick and centred at -0.5, so its top lies at y = 0 and a unit box at rest has
// its centre at 0.5.
GameObject* ground(const char* name = "Ground") {
  GameObject* g = GameObject::create(name);
  g->transform().setPosition({0, -0.5f, 0});
  g->addComponent<BoxCollider>()->setSize({200, 1, 200});
  return g;
}

GameObject* box(const char* name, Vec3 at, Vec3 size = {1, 1, 1}) {
  GameObject* o = GameObject::create(name);
  o->transform().setPosition(at);
  o->addComponent<Rigidbody>();
  o->addComponent<BoxCollider>()->setSize(size);
  return o;
}

void run(World& w, float seconds) {
  // Adding 0.5 rounds to the nearest frame count: 3 s gives 150 frames even if the float quotient
  // lands just under it.
  for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) w.frame(0.02f);
}

class Bodies : public ::testing::Test {
 protected:
  void SetUp() override { g_hits.clear(); }
  void build(std::function<void()> f) {
    // The builders capture the test's locals by reference, so the scene may only be loaded while
    // that test body is running.
    world.registerScene("S", std::move(f));
    world.loadSceneNow("S");
  }
  World world;
};

TEST_F(Bodies, FallingBoxReportsOnceOnBothSidesWithTheImpactSpeed) {
  GameObject* b = nullptr;
  build([&] {
    ground()->addComponent<CollisionRecorder>();
    b = box("Box", {0, 5, 0});
    b->addComponent<CollisionRecorder>();
  });
  run(world, 3);
  // One report per side, although the box goes on lying on the ground for the rest of the 3 s.
  ASSERT_EQ(g_hits.size(), 2u);
  // Which side is told first is left open, so the two are sorted out by receiver.
  const Hit& onBox = g_hits[0].receiver == "Box" ? g_hits[0] : g_hits[1];
  const Hit& onGround = g_hits[0].receiver == "Box" ? g_hits[1] : g_hits[0];
  EXPECT_EQ(onBox.other, "Ground");
  EXPECT_EQ(onGround.other, "Box");
  // Fell 4.5 m: about 9.4 m/s down just before it landed.
  EXPECT_NEAR(onBox.relativeVelocity.y, -std::sqrt(2 * 9.81f * 4.5f), 0.5f);
  // The velocity is the receiver's relative to the other: about -9.4 for the falling box, +9.4 for
  // the ground it meets.
  EXPECT_NEAR(onGround.relativeVelocity.y, -onBox.relativeVelocity.y, 1e-4f);
  EXPECT_GT(onBox.normal.y, 0.9f);  // pushes the box up, away from the ground
  EXPECT_LT(onGround.normal.y, -0.9f);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
}

// A child collider of a body reports as itself, to its own object and to the body's.
TEST_F(Bodies, ChildColliderOfABodyReportsAsItself) {
  build([&] {
    ground()->addComponent<CollisionRecorder>();
    GameObject* truck = GameObject::create("Truck");
    truck->transform().setPosition({0, 3, 0});
    truck->addComponent<Rigidbody>()->setMass(500);
    truck->addComponent<CollisionRecorder>();
    GameObject* blade = GameObject::create("Blade", truck);
    // The truck has no collider of its own, so only the blade can touch down. Its underside starts
    // at 3 - 1 - 0.25 = 1.75 m and lands after about 0.6 s.
    blade->transform().setLocalPosition({0, -1, 0});
    blade->addComponent<BoxCollider>()->setSize({2, 0.5f, 0.5f});
    blade->addComponent<CollisionRecorder>();
  });
  run(world, 2);
  std::vector<std::string> got;
  for (const Hit& h : g_hits) got.push_back(h.receiver + "<-" + h.other + "/" + h.otherCollider);
  // Sorting keeps the check independent of the order in which the three receivers are told.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"Blade<-Ground/Ground", "Ground<-Truck/Blade", "Truck<-Ground/Ground"}));
}

TEST_F(Bodies, TwoBodiesHeadOnBothHearTheOther) {
  build([&] {
    // The facing sides start 5 m apart and close at 4 + 4 = 8 m/s, so they meet after about 0.63 s
    // of the 1.5 s run.
    for (auto [name, x, v] : {std::tuple{"A", -3.0f, 4.0f}, std::tuple{"B", 3.0f, -4.0f}}) {
      GameObject* o = box(name, {x, 0, 0});
      o->getComponent<Rigidbody>()->setUseGravity(false);
      o->getComponent<Rigidbody>()->setVelocity({v, 0, 0});
      o->addComponent<CollisionRecorder>();
    }
  });
  run(world, 1.5f);
  ASSERT_EQ(g_hits.size(), 2u);
  for (const Hit& h : g_hits) {
    EXPECT_NE(h.receiver, h.other);
    // The sign depends on which of the two is the receiver, so only the size is compared.
    EXPECT_NEAR(std::fabs(h.relativeVelocity.x), 8.0f, 0.3f);
  }
}

TEST_F(Bodies, DragDividesVelocityEveryStep) {
  Rigidbody* rb = nullptr;
  build([&] {
    rb = box("Box", {0, 10, 0})->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->drag = 0.5f;
    rb->angularDrag = 2.0f;
    rb->setVelocity({10, 0, 0});
    rb->setAngularVelocity({0, 3, 0});
  });
  run(world, 1);  // 50 steps
  // Each step divides by 1 + drag * dt, so 10 / 1.01^50 is about 6.08. Multiplying by 1 - drag *
  // dt instead would give about 6.05, outside the tolerance.
  EXPECT_NEAR(rb->velocity().x, 10 / std::pow(1 + 0.5f * 0.02f, 50.0f), 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().y, 3 / std::pow(1 + 2.0f * 0.02f, 50.0f), 1e-3f);
  EXPECT_NEAR(rb->speed(), rb->velocity().x, 1e-5f);
}

TEST_F(Bodies, KinematicSwitchKeepsThePoseAndResumesFromThere) {
  Rigidbody* rb = nullptr;
  build([&] { rb = box("Box", {0, 50, 0})->getComponent<Rigidbody>(); });
  run(world, 0.5f);
  Vec3 held = rb->transform().position();
  // Makes sure the box was really falling, about 1.2 m by now, before it is held.
  ASSERT_LT(held.y, 49.0f);
  rb->setKinematic(true);
  run(world, 0.5f);
  EXPECT_EQ(rb->transform().position(), held);
  EXPECT_EQ(rb->velocity(), Vec3{});
  // A kinematic body goes where game code puts it, and rays find it there.
  rb->transform().setPosition({5, 30, 0});
  run(world, 0.1f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({5, 100, 0}, {0, -1, 0}, 200, &hit));
  EXPECT_NEAR(hit.point.y, 30.5f, 1e-3f);
  // Neither the fall before the hold nor the jump to the new place may carry over as velocity.
  rb->setKinematic(false);
  run(world, 0.5f);
  EXPECT_NEAR(rb->transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, 30 - 0.5f * 9.81f * 0.25f, 0.1f);  // fell from rest
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.1f);
}

TEST_F(Bodies, TimeScaleZeroFreezesBodies) {
  Rigidbody* rb = nullptr;
  build([&] { rb = box("Box", {0, 50, 0})->getComponent<Rigidbody>(); });
  run(world, 0.2f);
  Vec3 at = rb->transform().position();
  world.timeScale = 0;
  run(world, 1);
  EXPECT_EQ(rb->transform().position(), at);
}

// The truck: a body box with a cab on top; a bay trigger floats over it; ground below.
TEST_F(Bodies, RaycastSkipsTriggersAndWhatItIsToldToIgnore) {
  GameObject* truck = nullptr;
  build([&] {
    ground();
    GameObject* bay = GameObject::create("Bay");
    bay->transform().setPosition({0, 8, 0});
    auto* trigger = bay->addComponent<BoxCollider>();
    trigger->setSize({6, 1, 6});
    // The bay spans y 7.5 to 8.5, right in the path of the rays cast down from y = 10.
    trigger->setTrigger(true);
    truck = GameObject::create("Truck");
    truck->transform().setPosition({0, 1, 0});
    auto* rb = truck->addComponent<Rigidbody>();
    // Kinematic, so the truck hangs at y = 1 and the heights stay exact: body top at 1.5, cab top
    // at 1 + 1 + 0.5 = 2.5.
    rb->setKinematic(true);
    truck->addComponent<BoxCollider>()->setSize({2, 1, 4});
    GameObject* cab = GameObject::create("Cab", truck);
    cab->transform().setLocalPosition({0, 1, 1});
    cab->addComponent<BoxCollider>()->setSize({2, 1, 1});
  });
  world.frame(0.02f);
  struct Case {
    const char* what;
    Vec3 from;
    GameObject* ignore;
    const char* hitObject;
    float hitY;
  };
  GameObject* cab = &truck->transform().find("Cab")->gameObject();
  // Ignoring an object also ignores colliders on its children, but ignoring a child leaves its
  // parent's collider in play.
  const Case cases[] = {
      {"down onto the cab", {0, 10, 1}, nullptr, "Cab", 2.5f},
      {"down onto the body behind the cab", {0, 10, -1}, nullptr, "Truck", 1.5f},
      {"ignoring the truck reaches the ground", {0, 10, 1}, truck, "Ground", 0.0f},
      {"ignoring only the cab reaches the body", {0, 10, 1}, cab, "Truck", 1.5f},
      {"from inside the truck, ignoring it", {0, 1, 0}, truck, "Ground", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(c.from, {0, -1, 0}, 100, &hit, c.ignore));
    EXPECT_EQ(hit.gameObject->name(), c.hitObject);
    EXPECT_EQ(hit.collider->gameObject().name(), c.hitObject);
    EXPECT_NEAR(hit.point.y, c.hitY, 1e-3f);
    EXPECT_NEAR(hit.distance, c.from.y - c.hitY, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // A hit on the cab gives the rigidbody of the truck above it; the ground has none.
    EXPECT_EQ(hit.rigidbody, std::string(c.hitObject) == "Ground" ? nullptr : truck->getComponent<Rigidbody>());
  }
  EXPECT_FALSE(Physics::raycast({0, 5, 1}, {0, 1, 0}, 100));    // only the trigger is up there
  EXPECT_FALSE(Physics::raycast({0, 10, 1}, {0, -1, 0}, 5));    // too short
}

TEST_F(Bodies, MovedStaticColliderIsFoundWhereItWent) {
  GameObject* wall = nullptr;
  build([&] {
    wall = GameObject::create("Wall");
    wall->addComponent<BoxCollider>();
  });
  // This frame runs with the wall at the origin, so what follows tests a move and not a first
  // placement.
  world.frame(0.02f);
  wall->transform().setPosition({10, 0, 0});
  world.frame(0.02f);
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10));
  ASSERT_TRUE(Physics::raycast({10, 5, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(Bodies, MeshColliderIsSolidGround) {
  Rigidbody* rb = nullptr;
  build([&] {
    GameObject* g = GameObject::create("Ramp");
    // Both triangles are wound so that their normals point up, which the normal check below relies
    // on.
    g->addComponent<MeshCollider>()->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    rb = box("Box", {0, 2, 0})->getComponent<Rigidbody>();
  });
  run(world, 2);
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
  RaycastHit hit;
  // The point x = z = 5 lies on the diagonal the two triangles share, so the seam is tested as
  // well.
  ASSERT_TRUE(Physics::raycast({5, 3, 5}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.gameObject->name(), "Ramp");
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
}

// Destroying bodies and colliders in any order never leaves Bullet pointing at freed shapes: what
// is left still falls, stacks and comes to rest, and a ray meets only colliders still there.
TEST_F(Bodies, DestroyingPartsAndWholesInAnyOrderIsSafe) {
  std::vector<GameObject*> boxes;
  GameObject* floor = nullptr;
  build([&] {
    floor = ground();
    // Each box starts 0.3 m aside and 1.2 m above the last, so they overlap sideways and land on
    // one another.
    for (int i = 0; i < 6; ++i) {
      GameObject* b = box("Box", {float(i) * 0.3f, 1 + float(i) * 1.2f, 0});
      GameObject* child = GameObject::create("Part", b);
      child->addComponent<SphereCollider>()->setRadius(0.4f);
      child->addComponent<CapsuleCollider>();
      boxes.push_back(b);
    }
  });
  run(world, 0.5f);
  // Each box loses something different: the whole object, its body, one collider, its active
  // state, or its child. The last one is left untouched.
  destroy(boxes[0]);
  destroy(boxes[1]->getComponent<Rigidbody>());
  destroy(boxes[2]->getComponent<BoxCollider>());
  boxes[3]->setActive(false);
  boxes[4]->transform().child(0)->gameObject().setActive(false);
  run(world, 0.5f);
  boxes[3]->setActive(true);
  run(world, 0.5f);
  Vec3 fixedAt = boxes[1]->transform().position();
  run(world, 3);
  // Box 2 has lost its box collider but still rests on its child's sphere and capsule, hence the
  // low height limit.
  for (int i : {2, 3, 4}) {
    SCOPED_TRACE(i);
    EXPECT_LT(std::abs(boxes[i]->getComponent<Rigidbody>()->velocity().y), 0.05f) << "resting on what is left";
    EXPECT_GT(boxes[i]->transform().position().y, 0.3f) << "above the ground";
  }
  EXPECT_EQ(boxes[1]->transform().position(), fixedAt) << "without its body the box is a fixed collider";
  std::vector<Collider*> live = floor->getComponentsInChildren<Collider>();
  // Starts at 1 because boxes[0] was destroyed and its pointer must not be used.
  for (int i = 1; i < 6; ++i)
    for (Collider* c : boxes[size_t(i)]->getComponentsInChildren<Collider>()) live.push_back(c);
  int hits = 0;
  for (float x = -2; x <= 3; x += 0.25f)
    for (float z = -2; z <= 2; z += 0.25f) {
      RaycastHit hit;
      if (!Physics::raycast({x, 20, z}, {0, -1, 0}, 30, &hit)) continue;
      ++hits;
      // Compares pointers only and never looks inside the collider, so a stale one fails the check
      // without being read here.
      bool known = std::find(live.begin(), live.end(), hit.collider) != live.end();
      EXPECT_TRUE(known) << "at " << x << ", " << z << " a ray met a collider that is gone or switched off";
    }
  // Without this, the loop would pass even if every ray missed.
  EXPECT_GT(hits, 0);
}

}  // namespace
