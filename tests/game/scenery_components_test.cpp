// The quay's ground zone, the track chains and the walking figure, each in a small scene with
// real triggers and the real clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/machines/activation_triggers.h"
#include "src/machines/texture_scrollers.h"
#include "src/machines/walking_figure.h"
#include "src/scenes/prefabs/props.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;

TEST(ShipGroundObject, LaysItsGroundOnceForThePlayerOnly) {
  test::Harness h;
  GameObject *ground = nullptr, *truck = nullptr, *car = nullptr, *zone = nullptr;
  h.world.registerScene("Quay", [&] {
    zone = prefab::triggerZone(nullptr, "QuayZone", {0, 0, 0}, {6, 3, 6});
    ground = GameObject::create("QuayGround");
    ground->setActive(false);
    zone->addComponent<ShipGroundObject>()->Ground = ground;
    truck = test::taggedBox("Truck", "Player", {0, 1, -30});
    car = test::taggedBox("Car", "AIcars", {0, 1, 30});
  });
  h.open("Quay");
  h.frames(2);
  car->transform().setPosition({0, 1, 0});
  h.frames(3);
  EXPECT_FALSE(ground->activeSelf()) << "a car is not the player";
  truck->transform().setPosition({0, 1, 0});
  h.frames(3);
  EXPECT_TRUE(ground->activeSelf());
  EXPECT_FALSE(zone->getComponent<eng::BoxCollider>()->enabled()) << "the zone cannot fire again";
  ground->setActive(false);
  truck->transform().setPosition({0, 1, -30});
  h.frames(3);
  truck->transform().setPosition({0, 1, 0});
  h.frames(3);
  EXPECT_FALSE(ground->activeSelf());
}

// One track with its two pedals and a vehicle whose speed the brake rule reads.
struct Track : ::testing::Test {
  test::Harness h;
  Chainoffsetanim* chain = nullptr;
  eng::Button *gas = nullptr, *brake = nullptr;
  eng::Rigidbody* body = nullptr;

  void SetUp() override {
    h.world.registerScene("Yard", [&] {
      GameObject* track = prefab::shape(nullptr, "Track", eng::Primitive::Box, {}, {1, 1, 4}, prefab::paint({}));
      chain = track->addComponent<Chainoffsetanim>();
      chain->gasbuttion = gas = GameObject::create("Gas")->addComponent<eng::Button>();
      chain->brakebuttion = brake = GameObject::create("Brake")->addComponent<eng::Button>();
      GameObject* v = GameObject::create("Dozer");
      body = v->addComponent<eng::Rigidbody>();
      body->setUseGravity(false);
      v->addComponent<eng::BoxCollider>();
      v->addComponent<eng::VehicleController>();
    });
    h.open("Yard");
    h.frames(1);
  }
  eng::Vec2 offset() const { return chain->gameObject().getComponent<eng::MeshRenderer>()->material().offset; }
  float now() const { return float(eng::Time::time()); }
};

TEST_F(Track, RunsWithTheAcceleratorAndBackWithTheBrake) {
  struct Case {
    bool gas, brake;
    float kmh;
    float perSecond;  // offset x per second of game time; NAN: stands where it was
  };
  const Case cases[] = {
      {true, false, 0, 0.5f},      // accelerating
      {false, true, 20, -0.5f},    // braking
      {true, true, 20, -0.5f},     // both: the brake wins
      {false, true, 290, NAN},     // braking above 280 km/h: stands
      {true, true, 290, 0.5f},     // ... unless the accelerator is also held
      {false, false, 0, NAN},      // no pedal: stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gas " << c.gas << " brake " << c.brake << " at " << c.kmh << " km/h");
    chain->gameObject().getComponent<eng::MeshRenderer>()->material().offset = {7, 7};
    body->setVelocity({0, 0, c.kmh / 3.6f});
    if (c.gas) gas->pointerDown({});
    if (c.brake) brake->pointerDown({});
    h.frames(3);
    if (std::isnan(c.perSecond)) {
      EXPECT_EQ(offset().x, 7.0f);
    } else {
      EXPECT_NEAR(offset().x, now() * c.perSecond, 1e-3);
      EXPECT_EQ(offset().y, 0.0f);
    }
    gas->pointerCancel();
    brake->pointerCancel();
  }
}

TEST_F(Track, StandsWhileTheGameIsPausedAndGoesOnFromThere) {
  gas->pointerDown({});
  h.frames(30);
  float before = offset().x;
  eng::Time::setTimeScale(0);
  h.frames(120);
  EXPECT_EQ(offset().x, before);
  eng::Time::setTimeScale(1);
  h.frames(1);
  EXPECT_NEAR(offset().x, before + 0.5f / 60, 1e-4) << "paused time does not count";
}

TEST(CharecetrMovement0to180, WalksBackAndForthFacingItsWay) {
  test::Harness h;
  GameObject *figure = nullptr, *a = nullptr, *b = nullptr;
  CharecetrMovement0to180* walk = nullptr;
  h.world.registerScene("Site", [&] {
    a = GameObject::create("A");
    a->transform().setPosition({0, 0, 0});
    b = GameObject::create("B");
    b->transform().setPosition({6, 0, 0});
    figure = GameObject::create("Worker");
    walk = figure->addComponent<CharecetrMovement0to180>();
    walk->speed = 2;
    walk->pointA = a;
    walk->pointB = b;
  });
  h.open("Site");
  h.frames(1);
  // Its first frame puts it on A and turns it round at once: it walks from B to A first.
  EXPECT_EQ(figure->transform().position().x, 0.0f);
  EXPECT_TRUE(walk->reverseMove);
  auto yaw = [&] { return figure->transform().eulerAngles().y; };
  h.seconds(1.5);  // 3 m of the 6 m leg from B
  EXPECT_NEAR(figure->transform().position().x, 3.0f, 0.1f);
  EXPECT_NEAR(yaw(), 0.0f, 1e-3);
  h.seconds(1.6);  // past A: turned, walking to B facing -180
  EXPECT_FALSE(walk->reverseMove);
  EXPECT_NEAR(figure->transform().position().x, 0.2f, 0.1f);
  EXPECT_NEAR(yaw(), 180.0f, 1e-3);
  // Moving an end moves the walk at once.
  b->transform().setPosition({6, 0, 10});
  h.frames(1);
  EXPECT_GT(figure->transform().position().z, 0.0f);
}

}  // namespace
