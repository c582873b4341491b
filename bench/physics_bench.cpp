// One fixed step of a busy site: the player's truck, 30 four-wheel traffic cars and 200 static
// colliders. Measured through our Physics module and, for comparison, with the same bodies in a
// bare Bullet world (btRaycastVehicle for the wheels).
#include <benchmark/benchmark.h>

#include "bench/bare_bullet.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"

using namespace eng;

namespace {

constexpr int kCars = 30;
constexpr int kStatics = 200;
constexpr float kStep = 0.02f;

// Where things stand: cars on a 6 x 5 grid 40 m apart, each circling its own spot; static
// blocks in rows between them.
Vec3 carSpot(int i) { return {float(i % 6) * 40 - 100, 0.6f, float(i / 6) * 40 - 80}; }
Vec3 staticSpot(int i) { return {float(i % 20) * 10 - 95, 1, float(i / 20) * 40 - 100}; }
float carSteer(int i) { return 10.0f + float(i % 5) * 2; }

class Circling : public Behaviour {
 public:
  float steer = 10;
  void FixedUpdate() override {
    for (auto* w : gameObject().getComponentsInChildren<WheelCollider>()) {
      w->motorTorque = 150;
      if (w->transform().localPosition().z > 0) w->steerAngle = steer;
    }
  }
};

GameObject* car(Vec3 at) {
  GameObject* c = GameObject::create("Car");
  c->transform().setPosition(at);
  auto* rb = c->addComponent<Rigidbody>();
  rb->setMass(1200);
  rb->setCenterOfMass({0, -0.2f, 0});
  rb->drag = 0.1f;
  auto* shell = c->addComponent<BoxCollider>();
  shell->setSize({1.8f, 1, 4});
  shell->setCenter({0, 0.6f, 0});
  for (float x : {-0.8f, 0.8f})
    for (float z : {1.3f, -1.3f}) {
      GameObject* w = GameObject::create("Wheel", c);
      w->transform().setLocalPosition({x, 0, z});
      w->addComponent<WheelCollider>()->radius = 0.35f;
    }
  return c;
}

struct Site {
  World world;
  Site() {
    world.registerScene("Site", [] {
      GameObject* g = GameObject::create("Ground");
      g->transform().setPosition({0, -0.5f, 0});
      g->addComponent<BoxCollider>()->setSize({2000, 1, 2000});
      for (int i = 0; i < kStatics; ++i) {
        GameObject* s = GameObject::create("Block");
        s->transform().setPosition(staticSpot(i));
        s->addComponent<BoxCollider>()->setSize({2, 2, 2});
      }
      for (int i = 0; i < kCars; ++i) car(carSpot(i))->addComponent<Circling>()->steer = carSteer(i);
      GameObject* truck = car({0, 0.6f, -120});
      auto* v = truck->addComponent<VehicleController>();
      v->readsPlayerInput = false;
      v->programmaticInput = {0.5f, 0, 0.3f, false};
    });
    world.loadSceneNow("Site");
    for (int i = 0; i < 100; ++i) world.frame(kStep);  // settle and get going
  }
};

// Our module's fixed step alone (the world calls it from its accumulator).
void BM_PhysicsFixedStep(benchmark::State& state) {
  Site site;
  Physics& physics = site.world.module<Physics>();
  for (auto _ : state) physics.fixedStep(kStep);
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// A whole frame of one fixed step: the vehicle controller and traffic behaviours included.
void BM_WorldFrameOneFixedStep(benchmark::State& state) {
  Site site;
  for (auto _ : state) site.world.frame(kStep);
}
BENCHMARK(BM_WorldFrameOneFixedStep)->Unit(benchmark::kMicrosecond);

// The same bodies in a bare Bullet world.
struct BareSite : bench::BareWorld {
  btBoxShape groundShape{btVector3(1000, 0.5f, 1000)};
  btBoxShape blockShape{btVector3(1, 1, 1)};
  btBoxShape shellShape{btVector3(0.9f, 0.5f, 2)};
  btRaycastVehicle::btVehicleTuning tuning;

  static btTransform at(btVector3 p) { return btTransform(btQuaternion::getIdentity(), p); }

  void addCar(Vec3 p, float steer) {
    auto* compound = own<btCompoundShape>();
    compound->addChildShape(at(btVector3(0, 0.8f, 0)), &shellShape);
    btRaycastVehicle* v = addVehicle(1200, compound, at(btVector3(p.x, p.y - 0.2f, p.z)), tuning);
    for (float x : {-0.8f, 0.8f})
      for (float z : {1.3f, -1.3f})
        v->addWheel(btVector3(x, 0.2f, z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f, tuning, z > 0);
    for (int w = 0; w < 4; ++w) {
      v->applyEngineForce(150 / 0.35f, w);
      if (v->getWheelInfo(w).m_bIsFrontWheel) v->setSteeringValue(steer * kDeg2Rad, w);
    }
    world.addAction(v);
  }

  BareSite() {
    tuning.m_suspensionStiffness = 35000.0f / 1200;
    tuning.m_suspensionDamping = 4500.0f / 1200;
    tuning.m_suspensionCompression = 4500.0f / 1200;
    addStatic(&groundShape, at(btVector3(0, -0.5f, 0)));
    for (int i = 0; i < kStatics; ++i) {
      Vec3 p = staticSpot(i);
      addStatic(&blockShape, at(btVector3(p.x, p.y, p.z)));
    }
    for (int i = 0; i < kCars; ++i) addCar(carSpot(i), carSteer(i));
    addCar({0, 0.6f, -120}, 5);
    for (int i = 0; i < 100; ++i) world.stepSimulation(kStep, 0);
  }
};

void BM_BareBulletStep(benchmark::State& state) {
  BareSite site;
  for (auto _ : state) site.world.stepSimulation(kStep, 0);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
