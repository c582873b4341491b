// Knocks on a real level with real physics: a hit that costs health flashes the screen's edges,
// jolts the camera, shakes the health bar and, the first time in the level, says what it was; a
// truck pushing against a barrier is told to back up; grinding along the highway's guard rail
// with the traffic going by costs nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/health.h"
#include "src/machines/obstacles.h"
#include "src/scenes/hud/hit_feedback.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/props.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using eng::VehicleController;

// A stand-in for a traffic car that stands still across the way: the car's own hit component on
// a box.
GameObject* standingCar(Vec3 at, float yaw) {
  GameObject* car = GameObject::create("StandingCar");
  car->transform().setPosition(at + Vec3{0, 0.8f, 0});
  car->transform().setLocalEulerAngles({0, yaw, 0});
  car->addComponent<eng::BoxCollider>()->setSize({4, 1.6f, 2});
  car->setTag("AIcars");
  car->addComponent<PlayerHitObstacle>();
  return car;
}

struct Knocks : ::testing::Test {
  test::Harness h;
  VehicleController* truck = nullptr;

  void SetUp() override {
    ASSERT_TRUE(h.startLevel(3));
    truck = VehicleController::current();
    ASSERT_NE(truck, nullptr);
  }
  // A point `metres` straight ahead of the truck, on the ground.
  Vec3 ahead(float metres) const {
    Vec3 p = truck->transform().position() + truck->transform().forward() * metres;
    p.y = 0;
    return p;
  }
  float heading() const { return truck->transform().eulerAngles().y; }
  GameObject* hint() const { return h.find("DriveHint"); }
  std::string hintText() const { return hint() ? h.find("DriveHintText")->getComponent<eng::Text>()->text : ""; }
  eng::FollowCamera* camera() const { return eng::Camera::main()->gameObject().getComponent<eng::FollowCamera>(); }
  // Full gas until health falls; false if it does not within 8 s.
  bool driveIntoIt() {
    float before = playerHealthbar::Health.get();
    truck->programmaticInput = {.throttle = 1};
    bool hit = h.runUntil([&] { return playerHealthbar::Health.get() < before; }, 8);
    truck->programmaticInput = {.brake = 1};
    return hit;
  }
};

// Each kind of thing that costs health, hit twice: both hits flash, jolt and shake, only the
// first says what it was.
TEST_F(Knocks, EveryHitShowsAndTheFirstOfEachKindSaysWhatItWas) {
  struct Case {
    const char* what;
    std::function<void(Vec3 at, float yaw)> place;
    const char* said;
  };
  const Case cases[] = {
      {"a car", [](Vec3 at, float yaw) { standingCar(at, yaw); }, hud::kCarHitText},
      {"a concrete block",
       [](Vec3 at, float yaw) {
         prefab::obstacleBlock(nullptr, "Block", at, {3, 1.2f, 1.6f}, yaw);
       },
       hud::kObstacleHitText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.place(ahead(9), heading());
    GameObject* bar = h.find("HealthBar");
    ASSERT_NE(bar, nullptr);
    Vec3 barRest = bar->transform().localPosition();
    for (int hit = 1; hit <= 2; ++hit) {
      SCOPED_TRACE("hit " + std::to_string(hit));
      ASSERT_TRUE(driveIntoIt()) << "the truck ran into it";
      EXPECT_EQ(playerHealthbar::Health.get(), 100 - 20.0f * float(hit));
      h.frames(2);
      ASSERT_NE(h.find("HitFlash"), nullptr) << "the edges flash red";
      EXPECT_GT(camera()->shake(), 0) << "the camera jolts";
      EXPECT_NE(bar->transform().localPosition().x, barRest.x) << "the health bar shakes";
      if (hit == 1) {
        ASSERT_NE(hint(), nullptr);
        EXPECT_EQ(hintText(), c.said);
      } else {
        EXPECT_EQ(hint(), nullptr) << "said once a level";
      }
      h.seconds(1);
      EXPECT_EQ(h.find("HitFlash"), nullptr) << "the flash is over";
      EXPECT_EQ(bar->transform().localPosition().x, barRest.x);
      EXPECT_EQ(camera()->shake(), 0);
      // Back off, and wait out the guard time in which the same thing does not hit twice.
      truck->programmaticInput = {.brake = 1};
      h.seconds(2.5);
      truck->programmaticInput = {};
      h.seconds(4);
      EXPECT_EQ(hint(), nullptr) << "the hint goes";
    }
  }
}

// Level 3's truck starts nose to a low striped barrier. Driven at it, the barrier stops it, even
// from a run-up (its body rides over the board's top), costs nothing, and gas held against it for
// over two seconds says to back up.
TEST_F(Knocks, ABarrierStopsTheTruckAndGasHeldAgainstItSaysBackUp) {
  GameObject* wall = h.find("HeadWall");
  ASSERT_NE(wall, nullptr);
  const Vec3 at = wall->transform().position();
  truck->programmaticInput = {.throttle = 1};
  ASSERT_TRUE(h.runUntil([&] { return truck->speedKmh() > 8; }, 8)) << "a run-up";
  ASSERT_TRUE(h.runUntil([&] { return truck->speedKmh() < 0.5f; }, 8)) << "stopped by it";
  Vec3 nose = truck->transform().position() + truck->transform().forward() * 3.6f;
  EXPECT_LT(dot(nose - at, truck->transform().forward()), 0.5f) << "in front of it, not through it";
  h.seconds(1.5);
  EXPECT_EQ(hint(), nullptr) << "not yet";
  h.seconds(1);
  ASSERT_NE(hint(), nullptr);
  EXPECT_EQ(hintText(), hud::kBlockedText);
  EXPECT_TRUE(camera()->peeking()) << "the camera rises to show what holds the truck over its cab";
  EXPECT_EQ(playerHealthbar::Health.get(), 100) << "a barrier costs nothing";
  truck->programmaticInput = {.brake = 1};  // backing up
  h.seconds(4);
  EXPECT_EQ(hint(), nullptr);
  EXPECT_FALSE(camera()->peeking());
}

// Level 10: a first-time driver who hugs the guard rail at a crawl, with the traffic coming up
// behind in the same lane. The rail itself never cost anything; the cars used to graze the truck
// on their way past, as their one look-ahead ray from their middle missed a truck that stood only
// partly in their lane. Now they see it from their corners too and wait behind it.
TEST(GuardRail, CrawlingAlongTheRailWithTheTrafficCostsNothing) {
  for (float heading : {-90.0f, 90.0f}) {  // west in the northern lane, the traffic's way, and east against it
    SCOPED_TRACE(heading);
    test::Harness h;
    ASSERT_TRUE(h.startLevel(10));
    VehicleController* v = VehicleController::current();
    const float railSide = kHighwayZ + kHighwayHalfWidth - 1.6f;  // the truck's side a hand from the rail
    v->transform().setPositionAndRotation({kNorthJunctions[0] + (heading < 0 ? 12.0f : -12.0f), 0.3f, railSide},
                                          eng::Quat::euler(0, heading, 0));
    v->body()->setVelocity({});
    h.seconds(0.5);
    double closest = 1e9;
    for (int i = 0; i < 60 * 14; ++i) {
      float kmh = v->speedKmh();
      // Up to 10 km/h, steered a little into the rail so it grinds along it.
      v->programmaticInput = {.throttle = kmh < 10 ? 0.6f : 0.0f, .steer = heading < 0 ? 0.15f : -0.15f};
      h.frames(1);
      Vec3 p = v->transform().position();
      for (GameObject* car : GameObject::findGameObjectsWithTag("AIcars")) {
        Vec3 c = car->transform().position();
        closest = std::min<double>(closest, std::hypot(c.x - p.x, c.z - p.z));
      }
      ASSERT_EQ(playerHealthbar::Health.get(), 100.0f) << "at " << p.x << ", " << p.z << " after " << i << " frames";
    }
    EXPECT_GT(v->transform().position().z, railSide - 1) << "it kept to the rail";
    EXPECT_LT(closest, 12) << "the traffic came up to it";
  }
}

}  // namespace

namespace {
// A wall the truck cannot move, standing across its way at an angle.
GameObject* wall(Vec3 at, float yaw) {
  GameObject* w = GameObject::create("Wall");
  w->transform().setPosition(at + Vec3{0, 1, 0});
  w->transform().setLocalEulerAngles({0, yaw, 0});
  w->addComponent<eng::BoxCollider>()->setSize({8, 2, 1});
  return w;
}

// Wedged against a wall with the gas held, the truck's body rocks and bucks on its springs (its
// velocity swings by 9 km/h and more) while it gets nowhere: the speedometer shows what it makes
// over the ground, 0, and after two seconds it is told to back up.
TEST_F(Knocks, AWedgedTruckRockingInPlaceReadsStillAndIsToldToBackUp) {
  for (float angle : {0.0f, 35.0f}) {
    SCOPED_TRACE(angle);
    SetUp();
    wall(ahead(8), heading() + angle);
    truck->programmaticInput = {.throttle = 1};
    ASSERT_TRUE(h.runUntil([&] { return truck->speedKmh() > 5; }, 4));
    ASSERT_TRUE(h.runUntil([&] { return truck->groundSpeedKmh() < 0.5f; }, 4)) << "the wall holds it";
    float fastest = 0;
    const char* said = nullptr;
    std::string shown;
    for (int i = 0; i < 60 * 3 && !said; ++i) {
      // The body bounces up and down a hand's breadth, a few times a second.
      truck->body()->setVelocity({0, (i / 4) % 2 ? -2.6f : 2.6f, 0});
      h.frames(1);
      fastest = std::max(fastest, truck->speedKmh());
      shown = h.find("Speed")->getComponent<eng::Text>()->text;
      EXPECT_TRUE(shown == "0" || shown == "1") << shown << " km/h shown at " << i;
      if (hint() && hintText() == hud::kBlockedText) said = hud::kBlockedText;
    }
    EXPECT_GT(fastest, 9) << "the body itself moved fast";
    EXPECT_NE(said, nullptr) << "told to back up";
  }
}
}  // namespace

namespace {
// Held against something either way for over two seconds, the body getting nowhere, the player is
// told which way out: back up from what stands before the nose, drive forward from what the tail
// backed into. Only the push forward lifts the camera over the cab (backing, the raised view
// already looks past the tail), and going the other way clears the hint.
TEST_F(Knocks, HeldAgainstAWallEitherWayTheHintSaysTheWayOut) {
  struct Case {
    const char* what;
    float wallAhead;  // metres from the truck's middle along its heading; 0: level 3's own barrier
    eng::VehicleInput push, out;
    const char* said;
    bool peeks;
  };
  const Case cases[] = {
      {"gas held against the barrier ahead", 0, {.throttle = 1}, {.brake = 1}, hud::kBlockedText, true},
      {"brake held backing into a wall", -7.5f, {.brake = 1}, {.throttle = 1}, hud::kBlockedBackingText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.wallAhead != 0) wall(ahead(c.wallAhead), heading());
    truck->programmaticInput = c.push;
    ASSERT_TRUE(h.runUntil([&] { return truck->speedKmh() > 2; }, 6)) << "it got going";
    ASSERT_TRUE(h.runUntil([&] { return truck->groundSpeedKmh() < 0.5f; }, 8)) << "the wall holds it";
    h.seconds(1.5);
    EXPECT_EQ(hint(), nullptr) << "not yet";
    h.seconds(1);
    ASSERT_NE(hint(), nullptr);
    EXPECT_EQ(hintText(), c.said);
    EXPECT_EQ(camera()->peeking(), c.peeks);
    truck->programmaticInput = c.out;
    h.seconds(4);
    EXPECT_EQ(hint(), nullptr) << "driving out clears it";
    EXPECT_FALSE(camera()->peeking());
  }
}
}  // namespace
