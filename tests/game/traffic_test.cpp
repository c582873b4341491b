// Traffic cars with real physics on a loop road: they follow their waypoints, stop for what is in
// front and drive on, leave the road after 10 s blocked, and cost the player health when hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/health.h"
#include "src/machines/obstacles.h"
#include "src/machines/traffic.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/traffic_cars.h"
#include "src/scenes/prefabs/vehicles.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// A stadium loop: two straights 30 m apart from z -80 to 80, joined by half circles; the car
// starts on the west straight heading north (+z).
std::vector<Vec3> stadium() {
  std::vector<Vec3> pts;
  for (float z = -80; z < 80; z += 20) pts.push_back({0, 0, z});
  for (int i = 0; i <= 6; ++i) {
    float a = float(i) / 6 * eng::kPi;
    pts.push_back({15 - 15 * std::cos(a), 0, 80 + 15 * std::sin(a)});
  }
  for (float z = 60; z > -80; z -= 20) pts.push_back({30, 0, z});
  for (int i = 0; i <= 6; ++i) {
    float a = float(i) / 6 * eng::kPi;
    pts.push_back({15 + 15 * std::cos(a), 0, -80 - 15 * std::sin(a)});
  }
  return pts;
}

// Distance from p to the closed polyline, on the ground plane.
float offPath(const std::vector<Vec3>& loop, Vec3 p) {
  float best = 1e9f;
  for (size_t i = 0; i < loop.size(); ++i) {
    Vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
    Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
    float t = std::clamp(eng::dot(ap, ab) / ab.lengthSquared(), 0.0f, 1.0f);
    best = std::min(best, (ap - ab * t).length());
  }
  return best;
}

struct Traffic : ::testing::Test {
  test::Harness h;
  std::vector<Vec3> loop = stadium();
  GameObject* car = nullptr;    // the car's body
  GameObject* truck = nullptr;  // the player's, parked out of the way
  std::vector<GameObject*> extras;

  // Opens the road with one car at the south end of the west straight; `more` adds to the scene.
  void open(const std::function<void()>& more = {}) {
    h.world.registerScene("Road", [&] {
      prefab::ground(nullptr, "Ground", {0, 0, 0}, {400, 400}, eng::TextureKind::Asphalt);
      GameObject* route = GameObject::create("Waypoints");
      route->addComponent<WayPointRendereroff>();
      for (Vec3 p : loop) GameObject::create("Waypoint", route)->transform().setPosition(p);
      car = prefab::trafficCar(nullptr, "TrafficCar", prefab::CarShape::Saloon, eng::Color::hex(0x3060c0),
                               {0, 0, -80}, 0, route, 1);
      truck = prefab::dumpTruck(nullptr, "Truck", {-60, 0, 0}, 0);
      if (more) more();
    });
    playerHealthbar::Health = 100;
    h.open("Road");
    h.frames(1);
  }
  AICarScript& drive() { return *car->getComponent<AICarScript>(); }
  eng::Rigidbody& body() { return *car->getComponent<eng::Rigidbody>(); }
  bool removed() { return !car->parent()->activeSelf(); }
  void park(GameObject* o, Vec3 at, float yaw = 0) {
    o->transform().setPositionAndRotation(at, eng::Quat::euler(0, yaw, 0));
    if (auto* rb = o->getComponent<eng::Rigidbody>()) {
      rb->setVelocity({});
      rb->setAngularVelocity({});
    }
  }
};

TEST_F(Traffic, ACarDrivesItsLoopInOrderAndStaysOnTheRoad) {
  open();
  int last = drive().currentWaypoint, laps = 0;
  float worst = 0, fastest = 0;
  for (int f = 0; f < 60 * 100; ++f) {
    h.frames(1);
    int now = drive().currentWaypoint;
    if (now != last) {
      ASSERT_EQ(now, (last + 1) % int(loop.size())) << "waypoints in order";
      if (now == 0) ++laps;
      last = now;
    }
    worst = std::max(worst, offPath(loop, car->transform().position()));
    fastest = std::max(fastest, body().speed() * 3.6f);
  }
  std::printf("laps %d, worst %.1f m off the path, top speed %.0f km/h\n", laps, worst, fastest);
  EXPECT_GE(laps, 1);
  EXPECT_LT(worst, 4.0f);
  EXPECT_GT(fastest, 25.0f);
  EXPECT_NEAR(car->transform().up().y, 1.0f, 0.05f) << "on its wheels";
}

}  // namespace

TEST_F(Traffic, StopsBehindThePlayerAndDrivesOnWhenTheWayIsClear) {
  open();
  park(truck, {0, 0.8f, -20}, 90);  // across the lane, 60 m ahead
  ASSERT_TRUE(h.runUntil([&] { return body().isKinematic(); }, 20)) << "the car stops";
  float gap = truck->transform().position().z - car->transform().position().z;
  EXPECT_GT(gap, 2.0f);
  EXPECT_LT(gap, 12.0f);
  EXPECT_FALSE(drive().enabled());
  EXPECT_EQ(drive().EngineTorque, 0.0f);
  EXPECT_EQ(drive().BrakePower, 200.0f);
  h.seconds(9);  // the player stands in front for nine seconds
  EXPECT_TRUE(body().isKinematic());
  park(truck, {-60, 0.8f, 0});
  h.frames(2);
  EXPECT_FALSE(body().isKinematic()) << "restarts as soon as the ray is clear";
  EXPECT_TRUE(drive().enabled());
  EXPECT_EQ(drive().EngineTorque, 100.0f);
  h.seconds(12);
  EXPECT_FALSE(removed()) << "a restart cancels the removal";
  EXPECT_GT(car->transform().position().z, 20.0f) << "drove on";
  EXPECT_EQ(playerHealthbar::Health.get(), 100.0f) << "it never touched the truck";
}

// What stands in front of the stopped car, and whether it is removed 10 s after it first stopped.
struct Blocked {
  const char* what;
  const char* tag;      // of the block on the road
  bool playerFirst;     // the player stopped the car, then moved away leaving the block in view
};

class TrafficBlocked : public Traffic, public ::testing::WithParamInterface<Blocked> {};

TEST_P(TrafficBlocked, IsRemovedTenSecondsAfterItFirstStopped) {
  const bool playerFirst = GetParam().playerFirst;
  open([&] {
    // With the player first, the truck stands just in front of the car and the block behind it,
    // both within the car's look-ahead.
    GameObject* block = prefab::solid(nullptr, "Block", eng::Primitive::Box, {0, 1, playerFirst ? -71.0f : -56.0f},
                                      {4, 2, 1}, prefab::paint(eng::Color::white()));
    block->setTag(GetParam().tag);
    if (playerFirst) park(truck, {0, 0.8f, -75}, 90);
  });
  ASSERT_TRUE(h.runUntil([&] { return body().isKinematic(); }, 20));
  if (playerFirst) park(truck, {-60, 0.8f, 0});  // the ray now meets the block
  h.seconds(9.8);
  EXPECT_TRUE(body().isKinematic());
  EXPECT_FALSE(removed());
  h.seconds(0.4);
  EXPECT_TRUE(removed());
}

INSTANTIATE_TEST_SUITE_P(
    Fronts, TrafficBlocked,
    ::testing::Values(Blocked{"TrafficOnlyObstacle", "obstacle", false}, Blocked{"AnotherCar", "AIcars", false},
                      Blocked{"PickUp", "Pickup3", false}, Blocked{"UntaggedWallAfterThePlayer", "Untagged", true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Traffic, HittingACarCostsTwentyOncePerThreeSeconds) {
  GameObject* block = nullptr;
  open([&] {
    block = prefab::solid(nullptr, "Block", eng::Primitive::Box, {0, 1, -66}, {4, 2, 1},
                          prefab::paint(eng::Color::white()));
    block->setTag("obstacle");
  });
  ASSERT_TRUE(h.runUntil([&] { return body().isKinematic(); }, 5)) << "held by the block";
  auto ram = [&] {
    Vec3 c = car->transform().position();
    park(truck, {c.x, 0.8f, c.z - 7.2f});  // a metre behind the car
    truck->getComponent<eng::Rigidbody>()->setVelocity({0, 0, 4});
    h.seconds(1);
    park(truck, {-60, 0.8f, 0});
  };
  ram();
  EXPECT_EQ(playerHealthbar::Health.get(), 80.0f);
  EXPECT_EQ(car->tag(), "Untagged");
  h.seconds(1);  // 2 s after the first hit
  ram();
  EXPECT_EQ(playerHealthbar::Health.get(), 80.0f) << "inside the guard period";
  h.seconds(0.5);  // 3.5 s after the first
  EXPECT_EQ(car->tag(), "AIcars");
  ram();
  EXPECT_EQ(playerHealthbar::Health.get(), 60.0f);
}

TEST(TrafficGearbox, ShiftsToTheRatioThatPutsTheEngineNearTwenty) {
  const std::vector<float> ratios = {0.25f, 0.12f, 0.06f, 0.03f};
  struct Case {
    float engine, wheel;
    int from, to;
  } cases[] = {
      {0, 0, 0, 0},         // standing: neither search finds a gear
      {30, 120, 0, 1},      // over the top: the lowest gear under it (120 x 0.12 = 14.4)
      {30, 1000, 1, 1},     // none brings it under: stays
      {10, 100, 3, 0},      // under the bottom: the highest gear over it (100 x 0.25 = 25)
      {20, 200, 0, 1},      // exactly 20: both searches run, up to 2 (200 x 0.06 = 12), then down to 1 (24)
  };
  for (const Case& c : cases)
    EXPECT_EQ(shiftedGear(ratios, c.from, c.engine, c.wheel), c.to) << c.engine << " " << c.wheel;
}

// A straight of closely spaced waypoints the car reaches one a frame, but for the last, far ahead.
std::vector<Vec3> straight(int n) {
  std::vector<Vec3> pts;
  for (int i = 0; i < n - 1; ++i) pts.push_back({0, 0, -60 + float(i) * 0.05f});
  pts.push_back({0, 0, 40});
  return pts;
}

TEST_F(Traffic, ARouteOfMoreThanAHundredWaypointsParksTheCarAtTheHundredth) {
  loop = straight(101);
  open();
  h.seconds(6);
  EXPECT_EQ(drive().currentWaypoint, AICarScript::kParkingWaypoint);
  Vec3 was = car->transform().position();
  h.seconds(5);
  EXPECT_LT(eng::distance(was, car->transform().position()), 2.0f) << "held at the hundredth waypoint";
}

TEST_F(Traffic, ARouteOfExactlyAHundredLoops) {
  loop = straight(100);
  open();
  bool wrapped = false;
  for (int f = 0; f < 60 * 20; ++f) {
    h.frames(1);
    wrapped = wrapped || drive().currentWaypoint == 0;
    ASSERT_NE(drive().currentWaypoint, AICarScript::kParkingWaypoint);
  }
  EXPECT_TRUE(wrapped);
  EXPECT_FALSE(body().isKinematic());
}

TEST_F(Traffic, AWarningZoneShowsItsPanelToThePlayerOnly) {
  GameObject* panel = nullptr;
  WarningScript* zone = nullptr;
  open([&] {
    zone = prefab::triggerZone(nullptr, "WarningZone", {0, 0, -60}, {8, 3, 4})->addComponent<WarningScript>();
    zone->outhelp = panel = GameObject::create("WarningPanel");
    panel->setActive(false);
  });
  ASSERT_TRUE(h.runUntil([&] { return car->transform().position().z > -50; }, 20));
  EXPECT_FALSE(panel->activeSelf()) << "a traffic car drove through";
  park(truck, {0, 0.8f, -60});
  h.frames(2);
  EXPECT_TRUE(panel->activeSelf());
  zone->callMethod("Helpbtn");
  EXPECT_FALSE(panel->activeSelf());
  park(truck, {-60, 0.8f, 0});
  h.frames(2);
  park(truck, {0, 0.8f, -60});
  h.frames(2);
  EXPECT_TRUE(panel->activeSelf()) << "entering again shows it again";
}

namespace {

// A fixed obstacle costs health once per five seconds, a traffic car once per three: a second hit
// inside the guard costs nothing, and the object is tagged for hits again once the guard is over.
TEST(HitGuards, ASecondHitInsideTheGuardCostsNothing) {
  struct Case {
    const char* what;
    const char* tag;
    float guard;  // seconds
    GameObject* (*make)();
  };
  const Case cases[] = {
      {"fixed obstacle", "Obstacle", 5,
       [] {
         return prefab::obstacleBlock(nullptr, "Block", {0, 0, 0}, {1.6f, 1.2f, 1.6f});
       }},
      {"traffic car", "AIcars", 3,
       [] {
         GameObject* o = prefab::solid(nullptr, "Block", eng::Primitive::Box, {0, 0.6f, 0}, {1.6f, 1.2f, 1.6f},
                                       prefab::paint(eng::Color::white()));
         o->setTag("AIcars");
         o->addComponent<PlayerHitObstacle>();
         return o;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h;
    GameObject *block = nullptr, *truck = nullptr;
    h.world.registerScene("Yard", [&] {
      prefab::ground(nullptr, "Ground", {0, 0, 0}, {200, 200}, eng::TextureKind::Asphalt);
      block = c.make();
      truck = prefab::dumpTruck(nullptr, "Truck", {-60, 0, 0}, 0);
    });
    playerHealthbar::Health = 100;
    h.open("Yard");
    h.frames(1);
    int frame = 0;
    // Drives the truck into the block's south face at 4 m/s; the frame it costs health, or -1.
    auto ram = [&] {
      float before = playerHealthbar::Health.get();
      int hit = -1;
      truck->transform().setPositionAndRotation({0, 0.8f, -6}, eng::Quat::euler(0, 0, 0));
      truck->getComponent<eng::Rigidbody>()->setAngularVelocity({});
      truck->getComponent<eng::Rigidbody>()->setVelocity({0, 0, 4});
      for (int i = 0; i < 60; ++i, ++frame) {
        h.frames(1);
        if (hit < 0 && playerHealthbar::Health.get() != before) hit = frame;
      }
      truck->transform().setPositionAndRotation({-60, 0.8f, 0}, eng::Quat::euler(0, 0, 0));
      truck->getComponent<eng::Rigidbody>()->setVelocity({});
      return hit;
    };
    int first = ram();
    ASSERT_GE(first, 0) << "the first hit costs health";
    EXPECT_EQ(playerHealthbar::Health.get(), 80.0f);
    EXPECT_EQ(block->tag(), "Untagged");
    h.frames(int((c.guard - 2.5f) * 60));
    frame += int((c.guard - 2.5f) * 60);
    EXPECT_EQ(ram(), -1) << "a second hit " << float(frame - first) / 60 << " s after the first";
    EXPECT_EQ(playerHealthbar::Health.get(), 80.0f);
    while (block->tag() != c.tag && frame - first < 60 * 10) {
      h.frames(1);
      ++frame;
    }
    EXPECT_NEAR(float(frame - first) / 60, c.guard, 0.05f) << "tagged again once the guard is over";
    EXPECT_GE(ram(), 0) << "and the next hit costs again";
    EXPECT_EQ(playerHealthbar::Health.get(), 60.0f);
  }
}

// A traffic car's visible wheel: on the ground a wheel's radius above it (in the air, hanging the
// suspension's length below the wheel's centre), its axle turned with the steering, and rolling
// once round for every circumference the car drives.
TEST_F(Traffic, TheWheelsSitOnTheRoadSteerAndTurnOnceRoundPerCircumference) {
  open();
  std::vector<std::pair<wheelalign*, eng::WheelCollider*>> wheels;
  for (wheelalign* w : car->getComponentsInChildren<wheelalign>()) wheels.push_back({w, w->corresponding});
  ASSERT_EQ(wheels.size(), 4u);
  const float radius = 0.36f;
  // Down the straight: the spin about the axle, frame by frame, against the distance driven.
  std::vector<double> spun(wheels.size(), 0);
  std::vector<Vec3> lastUp;
  for (auto& [model, collider] : wheels) lastUp.push_back(model->transform().up());
  double driven = 0;
  float worstAxle = 1, worstHeight = 0, steeredMost = 0;
  Vec3 last = car->transform().position();
  for (int frame = 0; frame < 240; ++frame) {
    h.frames(1);
    Vec3 now = car->transform().position();
    driven += (now - last).length();
    last = now;
    for (size_t i = 0; i < wheels.size(); ++i) {
      const eng::Transform& t = wheels[i].first->transform();
      Vec3 axle = t.right(), up = t.up();
      double turned = std::atan2(eng::dot(eng::cross(lastUp[i], up), axle), eng::dot(lastUp[i], up));
      spun[i] += turned * 180 / eng::kPi;
      lastUp[i] = up;
      worstHeight = std::max(worstHeight, std::abs(t.position().y - radius));
    }
  }
  ASSERT_GT(driven, 10) << "the car drove off";
  for (size_t i = 0; i < wheels.size(); ++i)
    EXPECT_NEAR(spun[i] / 360, driven / (2 * eng::kPi * radius), 0.05 * driven / (2 * eng::kPi * radius))
        << "wheel " << i << ": turns against metres driven";
  // Round the north bend: the front axles turn with the steering.
  ASSERT_TRUE(h.runUntil([&] { return car->transform().position().z > 80; }, 60)) << "the car reached the bend";
  for (int frame = 0; frame < 120; ++frame) {
    h.frames(1);
    for (auto& [model, collider] : wheels) {
      eng::WheelCollider& w = *collider;
      Vec3 steered = w.transform().rotation() * eng::Quat::angleAxis(w.steerAngle, Vec3::up()) * Vec3::right();
      worstAxle = std::min(worstAxle, eng::dot(model->transform().right(), steered));
      worstHeight = std::max(worstHeight, std::abs(model->transform().position().y - radius));
      steeredMost = std::max(steeredMost, std::abs(w.steerAngle));
    }
  }
  EXPECT_GT(steeredMost, 5.0f) << "the car steered round the bend";
  EXPECT_GT(worstAxle, 0.9999f) << "the axles follow the steering";
  EXPECT_LT(worstHeight, 0.02f) << "the wheels stand on the road";
  // Lifted clear of the road, each wheel hangs at the end of its suspension.
  body().setKinematic(true);
  car->transform().setPosition(car->transform().position() + Vec3{0, 3, 0});
  h.frames(2);
  for (auto& [model, collider] : wheels) {
    const eng::Transform& t = collider->transform();
    Vec3 hanging = t.transformPoint(collider->center) - t.up() * collider->suspensionDistance;
    EXPECT_NEAR((model->transform().position() - hanging).length(), 0, 1e-3f);
  }
}

}  // namespace
