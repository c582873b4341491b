// A bare Bullet world set up as well as our physics module sets up its own: what the benchmarks
// compare our module with. Static objects sleep and never meet each other; bodies never sleep;
// wheels are Bullet's own raycast vehicle.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

namespace bench {

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btDefaultVehicleRaycaster raycaster{&world};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
  }
  ~BareWorld() {
    for (auto& v : vehicles) world.removeAction(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  // A shape that lives as long as the world.
  template <class Shape, class... Args>
  Shape* own(Args&&... args) {
    auto s = std::make_unique<Shape>(std::forward<Args>(args)...);
    Shape* raw = s.get();
    shapes.push_back(std::move(s));
    return raw;
  }
  // A static object of `shape` at `pose`, asleep.
  void addStatic(btCollisionShape* shape, const btTransform& pose) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(pose);
    o->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    statics.push_back(std::move(o));
  }
  // A body of `mass` on `shape` at `pose` with a vehicle to give wheels to; it is added to the
  // world as soon as it has them (the caller adds them, then calls `world.addAction`).
  btRaycastVehicle* addVehicle(float mass, btCollisionShape* shape, const btTransform& pose,
                               const btRaycastVehicle::btVehicleTuning& tuning) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    body->setWorldTransform(pose);
    body->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
    v->setCoordinateSystem(0, 1, 2);
    bodies.push_back(std::move(body));
    vehicles.push_back(std::move(v));
    return vehicles.back().get();
  }
};

}  // namespace bench
