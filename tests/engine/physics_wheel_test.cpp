// A four-wheel car on raycast wheels, driven the way traffic drives: torques and steer angles set
// straight on the wheels. Real Bullet underneath.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

using namespace eng;

namespace {

// Builds a flat ground and a four-wheel car in a scene, then drives it by writing torques and
// steer angles into the wheel colliders and stepping the world by 0.02 s at a time. SetUp runs one
// second first, so measurements start from a car already resting on its springs. The tests set the
// inputs, run the world for a while, and read the result back from the body, the transform and the
// wheels.
class FourWheelCar : public ::testing::Test {
 protected:
  void SetUp() override {
    world.registerScene("Road", [this] {
      GameObject* g = GameObject::create("Ground");
      // The box is 1 m thick, so centring it at -0.5 puts its top face at y = 0, the height the
      // wheel checks count from.
      g->transform().setPosition({0, -0.5f, 0});
      g->addComponent<BoxCollider>()->setSize({1000, 1, 1000});
      car = GameObject::create("Car");
      car->transform().setPosition({0, 0.6f, 0});
      body = car->addComponent<Rigidbody>();
      body->setMass(1500);
      body->setCenterOfMass({0, -0.1f, 0});
      auto* shell = car->addComponent<BoxCollider>();
      shell->setSize({1.8f, 0.8f, 4});
      // The shell's underside is at 0.5 - 0.4 = 0.1 above the car's origin, so the wheels and not
      // the box carry the weight.
      shell->setCenter({0, 0.5f, 0});
      for (float x : {-0.8f, 0.8f})
        for (float z : {1.3f, -1.3f}) {
          GameObject* w = GameObject::create(z > 0 ? "FrontWheel" : "RearWheel", car);
          w->transform().setLocalPosition({x, 0, z});
          auto* wc = w->addComponent<WheelCollider>();
          wc->radius = 0.35f;
          (z > 0 ? front : rear).push_back(wc);
        }
    });
    world.loadSceneNow("Road");
    run(1);  // settle on the springs
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest step count; a quotient such as 0.1 / 0.02 landing just
    // under 5 would otherwise lose a step.
    for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) world.frame(0.02f);
  }
  // All four wheels get the motor and brake torque, so the car is driven by four times motor; only
  // the front pair steers.
  void set(float motor, float brake, float steer) {
    for (auto* w : front) {
      w->motorTorque = motor;
      w->brakeTorque = brake;
      w->steerAngle = steer;
    }
    for (auto* w : rear) {
      w->motorTorque = motor;
      w->brakeTorque = brake;
    }
  }
  float forwardSpeed() const { return dot(body->velocity(), car->transform().forward()); }
  // Wrapped so that a slight drift to the left reads as about -0.5 and not 359.5, which a
  // comparison with 0 needs.
  float yaw() const { return wrapAngle180(car->transform().eulerAngles().y); }

  World world;
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> front, rear;
};

TEST_F(FourWheelCar, RestsOnItsSprings) {
  for (auto* w : front) {
    EXPECT_TRUE(w->isGrounded());
    WheelHit hit;
    // Asserted, not expected, because hit.collider is dereferenced next.
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    // Each wheel carries about a quarter of the weight: 1500 * 9.81 / 4 = 3679 N.
    EXPECT_NEAR(hit.force, 1500 * 9.81f / 4, 400);
    Vec3 p;
    Quat q;
    w->getWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.35f, 0.02f);  // the tyre sits on the ground
  }
  run(10);  // a parked car does not creep
  EXPECT_NEAR(car->transform().position().z, 0, 0.005f);
  EXPECT_NEAR(body->speed(), 0, 0.01f);
  EXPECT_GT(car->transform().up().y, 0.999f);
}

TEST_F(FourWheelCar, AcceleratesBrakesToAStopAndTurns) {
  set(400, 0, 0);
  run(4);
  EXPECT_GT(forwardSpeed(), 8);
  EXPECT_NEAR(yaw(), 0, 1);
  EXPECT_NEAR(car->transform().position().x, 0, 0.1f);
  float rpm = front[0]->rpm();
  // Rolling without slip, speed over radius gives radians per second, then * 60 / 2 pi gives rpm:
  // 8 m/s is about 218 rpm.
  EXPECT_NEAR(rpm, forwardSpeed() / 0.35f * 60 / (2 * kPi), 5);

  set(0, 3000, 0);
  run(3);
  EXPECT_NEAR(body->speed(), 0, 0.05f);
  float stoppedAt = car->transform().position().z;
  run(1);
  EXPECT_NEAR(car->transform().position().z, stoppedAt, 0.02f);

  // A right turn: positive steer swings the nose towards +x.
  set(300, 0, 20);
  run(5);
  // The heading must also stay under 180 degrees after five seconds, since yaw() turns negative
  // beyond that.
  EXPECT_GT(yaw(), 60);
  EXPECT_GT(car->transform().position().x, 2);
  EXPECT_GT(car->transform().up().y, 0.95f);
}

TEST_F(FourWheelCar, WheelsInTheAirFindNoGround) {
  car->transform().setPosition({0, 20, 0});
  // Stepping lets the wheels look for ground again; in 0.1 s the car falls only about 5 cm from
  // its 20 m.
  run(0.1f);
  for (auto* w : front) {
    EXPECT_FALSE(w->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->getGroundHit(hit));
  }
}

}  // namespace
