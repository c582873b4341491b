// Bullet-side bookkeeping shared by the physics sources; game code never includes this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace eng {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toVec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat toQuat(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

// What a Bullet object stands for, kept in its user index; the user pointer is the Collider for
// the first three and the Rigidbody for the last two.
enum ObjectKind : int { kStatic = 0, kTrigger = 1, kSensor = 2, kDynamic = 3, kKinematic = 4 };
inline bool isTriggerKind(int k) { return k == kTrigger || k == kSensor; }
inline bool isBodyKind(int k) { return k == kDynamic || k == kKinematic; }

// Broadphase rule: colliders of one body never pair; a pair with a trigger needs a rigid body on
// one side; two solids need a dynamic body on one side (kinematic and static ones never touch).
struct OverlapFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld {
  PhysicsWorld();
  ~PhysicsWorld();

  // Pools for a few hundred touching pairs (Bullet's default of 4096 each holds 4 MB from the
  // start); past them Bullet allocates from the heap.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  OverlapFilter filter;
  btCollisionObject scratch;  // stands in for a compound child in overlap tests

  // Registered components, in the order they were enabled (that order makes runs repeatable).
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<WheelCollider*> wheels;
  bool topologyDirty = false;
  bool quiet = false;  // the scene is unloading: no reports
  int nextGroup = 1;

  struct TriggerPair {
    Collider* a;  // a trigger
    Collider* b;
    uint64_t ida, idb;
    bool operator<(const TriggerPair& o) const { return ida != o.ida ? ida < o.ida : idb < o.idb; }
    bool operator==(const TriggerPair& o) const { return ida == o.ida && idb == o.idb; }
  };
  std::vector<TriggerPair> triggerPairs;  // overlapping now, sorted
  struct ContactKey {
    uint64_t a, b;
    auto operator<=>(const ContactKey&) const = default;
  };
  std::vector<ContactKey> contacts;  // touching now, sorted

  // Sync: find each collider's body, build what changed, push poses game code moved.
  void resolve();
  void pushMoved();
  Rigidbody* findBody(GameObject& o) const;
  void attach(Collider* c, Rigidbody* body);
  void detach(Collider* c);
  void rebuildCompound(Rigidbody* b);
  void addBodyToWorld(Rigidbody* b);
  void removeBodyFromWorld(Rigidbody* b);
  void relativePose(Collider* c);
  btTransform bodyFrame(const Rigidbody* b) const;  // the object's origin frame from Bullet
  void placeSensors(Rigidbody* b);

  // Wheels, before the step: each wheel's suspension and motor, then tyre friction.
  struct Tyre;
  void simulateWheels(Rigidbody* b, float dt);
  bool suspendWheel(btRigidBody& body, WheelCollider& w, float dt, Tyre& tyre);
  static void spinInAir(WheelCollider& w, float dt);
  static void applyFriction(btRigidBody& body, Tyre& tyre);
  static void rollWithGround(btRigidBody& body, Tyre& tyre);

  // Reports, after the step.
  void reportTriggers();
  void reportCollisions();
  // Forgets a leaving collider's overlaps and tells both sides (`selfBody`: the body it rode on).
  void dropPairsOf(Collider* c, GameObject* selfBody);
  void dropContactsOf(uint64_t ownerId);

  // The nearest solid hit; `skip` is one Bullet object to pass through.
  bool castRay(const btVector3& from, const btVector3& to, const btCollisionObject* skip, GameObject* ignore,
               RaycastHit* hit);

  // The collider a Bullet object (and compound child) stands for.
  static Collider* colliderOf(const btCollisionObject* o, int childIndex);
};


// The membership every physics component shares: registered while enabled on an active object,
// let go when disabled, destroyed, or deleted while still registered (the world may be gone by
// then, and took its registrations with it).
#define ENG_PHYSICS_MEMBERSHIP(Class)                                       \
  Class::~Class() {                                                        \
    if (registered_)                                                       \
      if (Physics* p = Physics::find()) p->remove(this);                   \
  }                                                                        \
  void Class::OnEnable() { World::current().module<Physics>().add(this); } \
  void Class::OnDisable() {                                                \
    if (Physics* p = Physics::find()) p->remove(this);                     \
  }                                                                        \
  void Class::OnDestroy() {                                                \
    if (Physics* p = Physics::find()) p->remove(this);                     \
  }

// A stamp of the local transforms from `o` up to (not including) `stop`; changes when any moves.
uint64_t chainStamp(const GameObject* o, const GameObject* stop);

}  // namespace eng
