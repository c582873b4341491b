/*
 * Mirrors the game's colliders, bodies and wheels into one Bullet world, steps it, and turns
 * overlaps and contacts into reports. Adding a collider or wheel only lists it and sets
 * topologyDirty; resolve() then finds its body, and a solid riding on one joins that body's
 * compound while other colliders get an object of their own. Hashes of the transform chain show
 * pushMoved() what game code moved, so a pose written back from Bullet has to be stamped again.
 * Reports compare this step's sorted pairs with the list kept from the step before, and a
 * component that leaves has its entries removed.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace eng {

namespace {

// Triggers never push: their overlaps are tested exactly after the step, so Bullet's narrowphase
// skips every pair that has one.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // The pair gets no contact manifold, so reportCollisions() never sees a trigger, yet it stays in
  // the pair cache, where reportTriggers() looks for it.
  if (isTriggerKind(a->getUserIndex()) || isTriggerKind(b->getUserIndex())) return;
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

// An object counts as being under itself; a null ancestor matches nothing.
bool isUnder(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Contacts are keyed by body where there is one, so a second part of a body touching the same wall
// begins no new collision.
uint64_t ownerId(const btCollisionObject* o) {
  if (isBodyKind(o->getUserIndex())) return static_cast<const Rigidbody*>(o->getUserPointer())->id();
  return static_cast<const Collider*>(o->getUserPointer())->id();
}

struct AnyOverlap : btCollisionWorld::ContactResultCallback {
  bool hit = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet can also hand over points with a small gap between the shapes; only real penetration
    // counts, and a distance of exactly 0 does not.
    if (cp.getDistance() < 0) hit = true;
    return 0;
  }
};

// Exact ray against a box in its own frame: the entering fraction and face normal. A ray that
// starts inside does not hit it (nor does one from inside any other shape).
bool rayBox(const btVector3& a, const btVector3& b, const btVector3& half, btScalar& fraction, btVector3& normal) {
  btVector3 d = b - a;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these two faces: there is nothing to divide by, so the ray only has to lie
    // between them.
    if (btFabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
    btScalar s = -1;
    // Travelling towards the negative side, the ray comes in through the positive face, so the
    // normal's sign flips too.
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > enter) {
      enter = t1;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  // No face was crossed after the start, so the ray began inside the box or on its surface. The
  // outputs stay unwritten.
  if (axis < 0) return false;
  fraction = enter;
  normal = btVector3(0, 0, 0);
  normal[axis] = sign;
  return true;
}

// Walks the broadphase along the ray and keeps the nearest solid hit that is not skipped. Boxes
// (most of the site) are tested exactly here; Bullet's own ray-versus-convex test is slower and
// off by a millimetre in the normal, on which a parked car would creep.
struct RayCaster : btBroadphaseRayCallback {
  // Bullet's tree walk reads the inverse direction, signs and length from the base class, so they
  // are filled in here. The two ends must differ, or there is no direction to normalize.
  RayCaster(const btVector3& from_, const btVector3& to_, const btCollisionObject* skip_, GameObject* ignore_)
      : from(from_), to(to_), skip(skip_), ignore(ignore_) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  btVector3 from, to;
  const btCollisionObject* skip;
  GameObject* ignore;
  // Fraction of the segment at the nearest hit so far. The comparison in test() is strict, so a
  // hit exactly at the far end does not count.
  btScalar best = 1;
  btVector3 normal;
  Collider* collider = nullptr;

  // Candidates come in tree order, not by distance, so each one is tested against the best so far.
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    int kind = o->getUserIndex();
    if (o == skip || isTriggerKind(kind)) return true;
    if (isBodyKind(kind)) {
      auto* body = static_cast<Rigidbody*>(o->getUserPointer());
      // Skips the whole body when its object is ignored; test() asks again per collider, for an
      // ignored object that is only a part of the body.
      if (ignore && isUnder(&body->gameObject(), ignore)) return true;
      auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
      for (int k = 0; k < compound->getNumChildShapes(); ++k)
        test(o, compound->getChildShape(k), o->getWorldTransform() * compound->getChildTransform(k),
             PhysicsWorld::colliderOf(o, k));
    } else {
      test(o, o->getCollisionShape(), o->getWorldTransform(), static_cast<Collider*>(o->getUserPointer()));
    }
    return true;
  }

  void test(btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose, Collider* c) {
    if (!c || (ignore && isUnder(&c->gameObject(), ignore))) return;
    btScalar fraction;
    btVector3 n;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      // The pose has no scale, so the fraction found in the box's frame holds in the world and the
      // normal only needs turning back.
      btTransform inv = pose.inverse();
      btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      if (!rayBox(inv(from), inv(to), half, fraction, n)) return;
      n = pose.getBasis() * n;
    } else {
      btCollisionWorld::ClosestRayResultCallback one(from, to);
      // Starting from the best fraction lets Bullet reject farther hits by itself.
      one.m_closestHitFraction = best;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), o, shape, pose, one);
      if (!one.hasHit()) return;
      fraction = one.m_closestHitFraction;
      n = one.m_hitNormalWorld;
    }
    if (fraction >= best) return;
    best = fraction;
    normal = n;
    collider = c;
  }
};

enum class TriggerEvent { Enter, Stay, Exit };

// Sends one trigger report to the behaviours of `self`'s object and of the body it rides on.
void deliver(TriggerEvent e, Collider* self, GameObject* bodyObject, Collider& other) {
  // Activity is checked as each report goes out, because an earlier receiver may have disabled the
  // next one.
  auto send = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const auto& comps = o.components();
    for (size_t i = 0; i < comps.size(); ++i) {  // reports may add components
      Component* k = comps[i].get();
      if (!k->isActiveAndEnabled()) continue;
      if (e == TriggerEvent::Enter) k->OnTriggerEnter(other);
      if (e == TriggerEvent::Stay) k->OnTriggerStay(other);
      if (e == TriggerEvent::Exit) k->OnTriggerExit(other);
    }
  };
  send(self->gameObject());
  // A collider on the body's own object has been served already and must not hear the report
  // twice.
  if (bodyObject && bodyObject != &self->gameObject()) send(*bodyObject);
}

// The body is looked up here, whereas trigger reports take it as an argument because an exit can
// be sent after detach() has cleared it.
void deliver(Collision& c, Collider* self) {
  auto send = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const auto& comps = o.components();
    for (size_t i = 0; i < comps.size(); ++i)
      if (comps[i]->isActiveAndEnabled()) comps[i]->OnCollisionEnter(c);
  };
  send(self->gameObject());
  Rigidbody* b = self->attachedRigidbody();
  if (b && &b->gameObject() != &self->gameObject()) send(b->gameObject());
}

GameObject* bodyObjectOf(const Collider* c) {
  return c->attachedRigidbody() ? &c->attachedRigidbody()->gameObject() : nullptr;
}

}  // namespace

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
  int ga = a->getUserIndex2(), gb = b->getUserIndex2();
  // Group 0 means no body, so two such objects are not taken for parts of the same one.
  if (ga != 0 && ga == gb) return false;
  int ka = a->getUserIndex(), kb = b->getUserIndex();
  // Kinds from kSensor up all belong to a body. A static collider and a free trigger (0 and 1) are
  // refused; a free trigger and a kinematic body (1 and 4) pass.
  if (isTriggerKind(ka) || isTriggerKind(kb)) return ka >= kSensor || kb >= kSensor;
  return ka == kDynamic || kb == kDynamic;
}

// Relies on compound child k being solids_[k]. An index out of range falls back to the first
// solid, and a body without solids gives null, which callers must check.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
  if (isBodyKind(o->getUserIndex())) {
    auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
    if (childIndex >= 0 && size_t(childIndex) < b->solids_.size()) return b->solids_[size_t(childIndex)];
    return b->solids_.empty() ? nullptr : b->solids_[0];
  }
  return static_cast<Collider*>(o->getUserPointer());
}

// Folds each object's transform version and parent pointer into a running hash, so reparenting
// changes the stamp as well as moving. When `o` is `stop` the result is a constant: a collider on
// the body's own object cannot move relative to it.
uint64_t chainStamp(const GameObject* o, const GameObject* stop) {
  uint64_t h = 1469598103934665603ull;
  for (; o && o != stop; o = o->parent()) {
    h = (h ^ o->transform().version()) * 1099511628211ull;
    h = (h ^ uint64_t(reinterpret_cast<uintptr_t>(o->parent()))) * 1099511628211ull;
  }
  return h;
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() {
  world.setGravity(btVector3(0, -9.81f, 0));
  // Set before any object is added, so that every pair passes the filter.
  world.getPairCache()->setOverlapFilterCallback(&filter);
  dispatcher.setNearCallback(&nearCallback);
  // Static things are refreshed when game code moves them, not every step.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  btCollisionObjectArray& objects = world.getCollisionObjectArray();
  // Backwards, because Bullet fills the gap left by a removal with the last object. The components
  // own these objects; the world only lets go of them.
  for (int i = objects.size() - 1; i >= 0; --i) world.removeCollisionObject(objects[i]);
}

// The nearest registered body at or above the object. A disabled one is passed over and the search
// goes on upwards.
Rigidbody* PhysicsWorld::findBody(GameObject& o) const {
  for (GameObject* g = &o; g; g = g->parent())
    for (auto& comp : g->components())
      if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->registered_) return b;
  return nullptr;
}

// Bullet places a body by its centre of mass, the game by the object's origin. Unrotated, with the
// centre at (0,0.5,0), a Bullet height of 2 means an object at 1.5. It uses appliedCom_, the
// centre the current pose was built with, since centerOfMass_ may already be newer.
btTransform PhysicsWorld::bodyFrame(const Rigidbody* b) const {
  return b->body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-b->appliedCom_));
}

// Needs body_ set first: the pose is relative to the body, or the world pose when there is none.
// Offsets are in world units, as the scale is already in the transformed centre and in the shape.
void PhysicsWorld::relativePose(Collider* c) {
  Transform& t = c->transform();
  Vec3 p = t.transformPoint(c->center_);
  Quat q = t.rotation();
  if (c->body_) {
    Transform& bt = c->body_->transform();
    Quat inv = bt.rotation().inverse();
    c->relPos_ = inv * (p - bt.position());
    c->relRot_ = inv * q;
  } else {
    c->relPos_ = p;
    c->relRot_ = q;
  }
}

void PhysicsWorld::resolve() {
  if (!topologyDirty) return;
  topologyDirty = false;
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider* c = colliders[i];
    // A collider that cannot move stays static even below a body.
    Rigidbody* want = c->canMove() ? findBody(c->gameObject()) : nullptr;
    // Neither an object nor a body means it is not built yet, or was detached to be built again.
    bool attached = c->object_ || c->body_;
    if (attached && want == c->body_ && !c->dirty_) continue;
    // Detach comes first because it needs the old body_ to know which list and compound to leave.
    detach(c);
    attach(c, want);
  }
  for (WheelCollider* w : wheels) {
    Rigidbody* want = findBody(w->gameObject());
    if (want == w->body_) continue;
    if (w->body_) std::erase(w->body_->wheels_, w);
    w->body_ = want;
    if (want) want->wheels_.push_back(w);
  }
}

// The collider must be detached by now: its old shape may be freed here, and Bullet must not still
// hold it.
void PhysicsWorld::attach(Collider* c, Rigidbody* body) {
  Vec3 scale = c->transform().lossyScale();
  if (c->dirty_ || !c->shape_ || scale != c->builtScale_) {
    c->shape_.reset();
    c->shape_ = c->makeShape(scale);
    c->builtScale_ = scale;
    c->dirty_ = false;
  }
  c->body_ = body;
  relativePose(c);
  // The stamp stops at the body, so moving the body as a whole does not look like a part moving on
  // it.
  c->stamp_ = chainStamp(&c->gameObject(), body ? &body->gameObject() : nullptr);
  // Only solids join the compound. A trigger on a body keeps its own object, or it would push like
  // the rest of the body.
  if (body && !c->isTrigger_) {
    body->solids_.push_back(c);
    rebuildCompound(body);
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c->shape_.get());
  obj->setUserPointer(c);
  obj->setUserIndex(body ? kSensor : (c->isTrigger_ ? kTrigger : kStatic));
  // Sharing the body's group keeps a sensor from pairing with its own body or that body's other
  // sensors.
  obj->setUserIndex2(body ? body->group_ : 0);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  btTransform pose = toBt(c->relPos_, c->relRot_);
  obj->setWorldTransform(body ? bodyFrame(body) * pose : pose);
  // Bounds of static things are refreshed by hand when game code moves them.
  obj->forceActivationState(ISLAND_SLEEPING);
  // Adding an object makes pairs at once, so its kind, group and pose must be set before this.
  world.addCollisionObject(obj.get());
  if (body) body->sensors_.push_back(c);
  c->object_ = std::move(obj);
}

// Does nothing for a collider that was never built. The shape itself is kept, so attach() can use
// it again if neither settings nor scale changed.
void PhysicsWorld::detach(Collider* c) {
  if (c->object_) {
    world.removeCollisionObject(c->object_.get());
    c->object_.reset();
    if (c->body_) std::erase(c->body_->sensors_, c);
  } else if (c->body_) {
    std::erase(c->body_->solids_, c);
    rebuildCompound(c->body_);  // at once: the compound must not keep a shape about to go
  }
  c->body_ = nullptr;
}

// Refills the compound in the order of solids_. Ray casts and both reports turn a child index back
// into a collider by that order, so the two must never differ.
void PhysicsWorld::rebuildCompound(Rigidbody* b) {
  btCompoundShape& s = *b->shape_;
  while (s.getNumChildShapes() > 0) s.removeChildShapeByIndex(s.getNumChildShapes() - 1);
  // Children are placed from the centre of mass: with the centre at height 0.5, a collider at
  // height 2 becomes a child at 1.5.
  btTransform toCom(btQuaternion::getIdentity(), toBt(-b->appliedCom_));
  for (Collider* c : b->solids_) s.addChildShape(toCom * toBt(c->relPos_, c->relRot_), c->shape_.get());
  b->updateMass();
  // Outside the world the body has no broadphase entry to update.
  if (b->inWorld_) world.updateSingleAabb(b->body_.get());
}

void PhysicsWorld::addBodyToWorld(Rigidbody* b) {
  Transform& t = b->transform();
  b->appliedCom_ = b->centerOfMass_;
  btTransform com = toBt(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), toBt(b->appliedCom_));
  b->body_->setWorldTransform(com);
  b->body_->setInterpolationWorldTransform(com);
  // Set before the body is added, since the filter reads it while pairs are made.
  b->body_->setUserIndex2(b->group_);
  rebuildCompound(b);
  world.addRigidBody(b->body_.get());
  b->applyFlags();  // adding sets the world's gravity; keep ours
  // Keeps the body from ever falling asleep.
  b->body_->forceActivationState(DISABLE_DEACTIVATION);
  b->inWorld_ = true;
  // Without this stamp pushMoved() would take the starting pose for a move by game code.
  b->stamp_ = chainStamp(&b->gameObject(), nullptr);
}

void PhysicsWorld::removeBodyFromWorld(Rigidbody* b) {
  if (!b->inWorld_) return;
  world.removeRigidBody(b->body_.get());
  b->inWorld_ = false;
}

// Sensors are separate objects that Bullet does not carry along, so they are placed again after
// the body's pose is final.
void PhysicsWorld::placeSensors(Rigidbody* b) {
  if (b->sensors_.empty()) return;
  btTransform frame = bodyFrame(b);
  for (Collider* c : b->sensors_) {
    c->object_->setWorldTransform(frame * toBt(c->relPos_, c->relRot_));
    world.updateSingleAabb(c->object_.get());
  }
}

void PhysicsWorld::pushMoved() {
  for (Rigidbody* b : bodies) {
    // The chain runs up to the root, because moving a parent moves the body too.
    uint64_t s = chainStamp(&b->gameObject(), nullptr);
    if (s != b->stamp_) {
      // Game code moved it: a dynamic body is teleported (velocity kept); a kinematic one is
      // driven, and Bullet derives the velocity it pushes others with from the move.
      b->stamp_ = s;
      Transform& t = b->transform();
      btTransform com =
          toBt(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), toBt(b->appliedCom_));
      b->body_->setWorldTransform(com);
      // A kinematic body keeps its old interpolation pose; the difference from the new one is what
      // Bullet makes its velocity from.
      if (!b->kinematic_) b->body_->setInterpolationWorldTransform(com);
      world.updateSingleAabb(b->body_.get());
    }
    // A part moved on its body: true when only its pose on the body changed; one rescaled or
    // now under another body is rebuilt by resolve().
    auto partMoved = [&](Collider* c) {
      uint64_t cs = chainStamp(&c->gameObject(), &b->gameObject());
      if (cs == c->stamp_) return false;
      c->stamp_ = cs;
      if (c->transform().lossyScale() != c->builtScale_ || findBody(c->gameObject()) != b) {
        // Only flagged here: attaching and detaching would change the very list being walked. The
        // resolve() at the end does the work.
        c->dirty_ = true;
        topologyDirty = true;
        return false;
      }
      relativePose(c);
      return true;
    };
    bool compoundMoved = false;
    // The |= calls partMoved() for every collider, even after one has moved, and a single rebuild
    // then covers them all.
    for (Collider* c : b->solids_) compoundMoved |= partMoved(c);
    if (compoundMoved) rebuildCompound(b);
    // The result is not needed, as placeSensors() uses the new relative pose after the step.
    for (Collider* c : b->sensors_) partMoved(c);
  }
  for (Collider* c : colliders) {
    if (c->body_ || !c->object_) continue;
    uint64_t s = chainStamp(&c->gameObject(), nullptr);
    if (s == c->stamp_) continue;
    c->stamp_ = s;
    // A free collider that now has a body above it must join that body instead of just moving.
    if (c->transform().lossyScale() != c->builtScale_ || (c->canMove() && findBody(c->gameObject()))) {
      c->dirty_ = true;
      topologyDirty = true;
      continue;
    }
    relativePose(c);
    c->object_->setWorldTransform(toBt(c->relPos_, c->relRot_));
    // These objects sleep and the world skips the bounds of sleepers, so a moved one would
    // otherwise be looked for in its old place.
    world.updateSingleAabb(c->object_.get());
  }
  resolve();
}

bool PhysicsWorld::castRay(const btVector3& from, const btVector3& to, const btCollisionObject* skip,
                           GameObject* ignore, RaycastHit* hit) {
  RayCaster cb(from, to, skip, ignore);
  broadphase.rayTest(from, to, cb);
  if (!cb.collider) return false;
  if (hit) {
    hit->collider = cb.collider;
    hit->gameObject = &cb.collider->gameObject();
    hit->rigidbody = cb.collider->attachedRigidbody();
    hit->point = toVec(from.lerp(to, cb.best));
    hit->normal = toVec(cb.normal).normalized();
    // The fraction scales the full length: 0.25 of a ray 10 long is a distance of 2.5.
    hit->distance = float((to - from).length() * cb.best);
  }
  return true;
}

// ---- reports ----

void PhysicsWorld::reportTriggers() {
  std::vector<TriggerPair> now;
  auto addPair = [&](Collider* t, Collider* o) {
    // Ids 7 and 3 give the key (3, 7) whichever side comes first. Against a solid, the trigger
    // always stays first.
    if (o->isTrigger_ && o->id() < t->id()) std::swap(t, o);  // two triggers: one key for the pair
    now.push_back({t, o, t->id(), o->id()});
  };
  btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (!isTriggerKind(a->getUserIndex())) std::swap(a, b);
    if (!isTriggerKind(a->getUserIndex())) continue;
    auto* trigger = static_cast<Collider*>(a->getUserPointer());
    if (!isBodyKind(b->getUserIndex())) {
      AnyOverlap cb;
      world.contactPairTest(a, b, cb);
      if (cb.hit) addPair(trigger, static_cast<Collider*>(b->getUserPointer()));
      continue;
    }
    // Each collider of a body is its own party: the bay must tell "Front" from "Back".
    auto* body = static_cast<Rigidbody*>(b->getUserPointer());
    const btTransform& frame = body->body_->getWorldTransform();
    btCompoundShape& s = *body->shape_;
    const btBroadphaseProxy* tp = a->getBroadphaseHandle();
    for (int k = 0; k < s.getNumChildShapes(); ++k) {
      btTransform childPose = frame * s.getChildTransform(k);
      btVector3 mn, mx;
      s.getChildShape(k)->getAabb(childPose, mn, mx);
      // The pair cache knows only the bounds of the whole compound, so this cheap check spares the
      // exact test for children far from the trigger.
      if (!TestAabbAgainstAabb2(mn, mx, tp->m_aabbMin, tp->m_aabbMax)) continue;
      // The scratch object borrows the child's shape and pose for the test and is never added to
      // the world.
      scratch.setCollisionShape(s.getChildShape(k));
      scratch.setWorldTransform(childPose);
      AnyOverlap cb;
      world.contactPairTest(a, &scratch, cb);
      if (cb.hit) addPair(trigger, body->solids_[size_t(k)]);
    }
  }
  // Sorted for the merge below. Ordering by id also keeps the order of reports independent of
  // memory addresses.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  struct Event {
    TriggerEvent type;
    TriggerPair pair;
  };
  std::vector<Event> events;
  size_t i = 0, j = 0;
  // Walks the old and new lists together. Old (1,5), (2,6) and new (2,6), (3,7) give an exit for
  // (1,5), a stay for (2,6), and an enter followed by a stay for (3,7).
  while (i < triggerPairs.size() || j < now.size()) {
    if (j == now.size() || (i < triggerPairs.size() && triggerPairs[i] < now[j])) {
      events.push_back({TriggerEvent::Exit, triggerPairs[i++]});
    } else if (i == triggerPairs.size() || now[j] < triggerPairs[i]) {
      events.push_back({TriggerEvent::Enter, now[j]});
      events.push_back({TriggerEvent::Stay, now[j++]});
    } else {
      events.push_back({TriggerEvent::Stay, now[j++]});
      ++i;
    }
  }
  // Stored before anything is delivered, so a report that disables a collider finds its current
  // pairs in dropPairsOf() and ends them there.
  triggerPairs = std::move(now);
  // Reports may disable or add colliders; pointers stay valid within this batch (objects are
  // only freed at the end of the frame), so check only that both sides are still registered.
  for (const Event& e : events) {
    Collider* a = e.pair.a;
    Collider* b = e.pair.b;
    if (e.type != TriggerEvent::Exit && (!a->registered_ || !b->registered_)) continue;
    if (e.type != TriggerEvent::Exit &&
        std::find(triggerPairs.begin(), triggerPairs.end(), e.pair) == triggerPairs.end())
      continue;  // dropped by a report earlier in this batch
    deliver(e.type, a, bodyObjectOf(a), *b);
    deliver(e.type, b, bodyObjectOf(b), *a);
  }
}

void PhysicsWorld::dropPairsOf(Collider* c, GameObject* selfBody) {
  // The pairs leave the list before any report goes out, because a report may disable another
  // collider and enter this method again.
  std::vector<TriggerPair> gone;
  std::erase_if(triggerPairs, [&](const TriggerPair& p) {
    if (p.a != c && p.b != c) return false;
    gone.push_back(p);
    return true;
  });
  // While the scene unloads the pairs are still forgotten, just without telling anyone.
  if (quiet) return;
  // The leaving side hears nothing while its object is being destroyed (it is past OnDisable).
  bool selfHears = !c->gameObject().destroyPending();
  for (const TriggerPair& p : gone) {
    Collider* other = p.a == c ? p.b : p.a;
    deliver(TriggerEvent::Exit, other, bodyObjectOf(other), *c);
    if (selfHears) deliver(TriggerEvent::Exit, c, selfBody, *other);
  }
}

// The id must be the one ownerId() gives: the body's, or the collider's own when it has no body.
// If the owner comes back and touches again, that counts as a new contact.
void PhysicsWorld::dropContactsOf(uint64_t id) {
  std::erase_if(contacts, [&](const ContactKey& k) { return k.a == id || k.b == id; });
}

void PhysicsWorld::reportCollisions() {
  struct Touch {
    ContactKey key;
    btPersistentManifold* manifold;
  };
  std::vector<Touch> now;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // Bullet keeps a manifold while bounds overlap, so an empty one is no touch.
    if (m->getNumContacts() == 0) continue;
    uint64_t a = ownerId(m->getBody0()), b = ownerId(m->getBody1());
    now.push_back({{std::min(a, b), std::max(a, b)}, m});
  }
  // Two bodies can share several manifolds. The stable sort keeps Bullet's order among them, and
  // the first is the one that stands for the pair.
  std::stable_sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  now.erase(std::unique(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
            now.end());

  struct Event {
    Collider* self;
    Collision c;
  };
  std::vector<Event> events;
  std::vector<ContactKey> keys;
  keys.reserve(now.size());
  for (const Touch& t : now) {
    // Pairs that were touching before are kept too, or they would be reported as new on the next
    // step.
    keys.push_back(t.key);
    if (std::binary_search(contacts.begin(), contacts.end(), t.key)) continue;
    btPersistentManifold* m = t.manifold;
    // The smallest distance is the deepest point, which decides the colliders, position and normal
    // that are reported.
    const btManifoldPoint* best = &m->getContactPoint(0);
    for (int k = 1; k < m->getNumContacts(); ++k)
      if (m->getContactPoint(k).getDistance() < best->getDistance()) best = &m->getContactPoint(k);
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    Collider* ca = colliderOf(oa, best->m_index0);
    Collider* cb = colliderOf(ob, best->m_index1);
    if (!ca || !cb) continue;
    Rigidbody* ra = isBodyKind(oa->getUserIndex()) ? static_cast<Rigidbody*>(oa->getUserPointer()) : nullptr;
    Rigidbody* rb = isBodyKind(ob->getUserIndex()) ? static_cast<Rigidbody*>(ob->getUserPointer()) : nullptr;
    Vec3 p = toVec(best->getPositionWorldOnB());
    Vec3 normal = toVec(best->m_normalWorldOnB);  // from b towards a
    // The solver has already changed the velocities, so dynamic bodies use those saved before the
    // step: linear velocity plus the spin's share at the contact point. No body means standing
    // still.
    auto velocityAt = [&](Rigidbody* r) {
      if (!r || r->kinematic_) return r ? r->pointVelocity(p) : Vec3{};
      return r->preStepVelocity_ + cross(r->preStepAngular_, p - r->worldCenterOfMass());
    };
    Vec3 va = velocityAt(ra), vb = velocityAt(rb);
    // Each side gets the other's data with the signs turned. If a moves at (10,0,0) into a wall, a
    // is told (10,0,0) and the wall (-10,0,0).
    events.push_back({ca, {rb ? &rb->gameObject() : &cb->gameObject(), cb, rb, p, normal, va - vb}});
    events.push_back({cb, {ra ? &ra->gameObject() : &ca->gameObject(), ca, ra, p, -normal, vb - va}});
  }
  // The keys come from a sorted list, as the binary search above needs. They are stored before
  // delivery so that a component removed by a report can still drop its own.
  contacts = std::move(keys);
  for (Event& e : events) {
    if (!e.self->registered_ || !e.c.collider->registered_) continue;
    deliver(e.c, e.self);
  }
}

// ---- Physics ----

Physics::Physics() : impl_(std::make_unique<PhysicsWorld>()) {}

// Components can outlive this module. Clearing registered_ and the links between them keeps their
// destructors from calling back into it.
Physics::~Physics() {
  PhysicsWorld& m = *impl_;
  // Anything still registered lets go of the Bullet world before it goes.
  for (Collider* c : m.colliders) {
    if (c->object_) m.world.removeCollisionObject(c->object_.get());
    c->registered_ = false;
    c->body_ = nullptr;
  }
  for (Rigidbody* b : m.bodies) {
    m.removeBodyFromWorld(b);
    b->registered_ = false;
    b->solids_.clear();
    b->sensors_.clear();
    b->wheels_.clear();
  }
  for (WheelCollider* w : m.wheels) {
    w->registered_ = false;
    w->body_ = nullptr;
  }
}

Physics* Physics::find() { return World::exists() ? World::current().findModule<Physics>() : nullptr; }

Vec3 Physics::gravity() const { return toVec(impl_->world.getGravity()); }

void Physics::setGravity(Vec3 g) {
  impl_->world.setGravity(toBt(g));
  // Bullet writes a new world gravity into its bodies, so each one's own settings are applied
  // again afterwards.
  for (Rigidbody* b : impl_->bodies) b->applyFlags();
}

// Lasts until the next fixedStep() clears it.
void Physics::sceneUnloading() { impl_->quiet = true; }

void Physics::add(Collider* c) {
  if (c->registered_) return;
  c->registered_ = true;
  c->dirty_ = true;
  impl_->colliders.push_back(c);
  impl_->topologyDirty = true;
}

void Physics::remove(Collider* c) {
  if (!c->registered_) return;
  PhysicsWorld& m = *impl_;
  c->registered_ = false;
  std::erase(m.colliders, c);
  // On a body the contact belongs to the body, which may still be touching with other parts, so it
  // is kept.
  if (!c->body_) m.dropContactsOf(c->id());
  // Read before detach() clears the link, as the exit reports still have to reach that body's
  // object.
  GameObject* body = bodyObjectOf(c);
  // Out of Bullet first: exit reports may run game code that queries the world.
  m.detach(c);
  m.dropPairsOf(c, body);
}

// The collider stays registered and its overlaps stay listed, so a pair that still overlaps after
// the rebuild goes on with stay reports instead of an exit and a new enter.
void Physics::colliderChanged(Collider* c) {
  // Detach at once: the old shape may point at data that is being replaced.
  impl_->detach(c);
  c->dirty_ = true;
  impl_->topologyDirty = true;
}

void Physics::add(Rigidbody* b) {
  if (b->registered_) return;
  PhysicsWorld& m = *impl_;
  b->registered_ = true;
  // Starts at 1, because the filter reads 0 as no body.
  b->group_ = m.nextGroup++;
  m.bodies.push_back(b);
  // The body enters the world with an empty compound; the next resolve() brings in its colliders.
  m.addBodyToWorld(b);
  m.topologyDirty = true;
}

void Physics::remove(Rigidbody* b) {
  if (!b->registered_) return;
  PhysicsWorld& m = *impl_;
  b->registered_ = false;
  std::erase(m.bodies, b);
  // Its colliders are let go; any still enabled settle as static ones on the next sync.
  std::vector<Collider*> parts = b->solids_;
  // Works on a copy, since detach() erases from both of the body's lists.
  parts.insert(parts.end(), b->sensors_.begin(), b->sensors_.end());
  for (Collider* c : parts) {
    c->dirty_ = true;
    m.detach(c);
  }
  for (WheelCollider* w : b->wheels_) w->body_ = nullptr;
  b->wheels_.clear();
  m.dropContactsOf(b->id());
  m.removeBodyFromWorld(b);
  m.topologyDirty = true;
}

void Physics::bodyChanged(Rigidbody* b) {
  PhysicsWorld& m = *impl_;
  // Taken while appliedCom_ is still the old centre, so the object stays put and only Bullet's
  // pose shifts. Unrotated at height 1, changing the centre from 0 to -0.5 moves Bullet's pose to
  // 0.5.
  btTransform frame = m.bodyFrame(b);
  m.removeBodyFromWorld(b);
  b->appliedCom_ = b->centerOfMass_;
  btTransform com = frame * btTransform(btQuaternion::getIdentity(), toBt(b->appliedCom_));
  b->body_->setWorldTransform(com);
  b->body_->setInterpolationWorldTransform(com);
  m.rebuildCompound(b);
  m.world.addRigidBody(b->body_.get());
  b->applyFlags();
  b->body_->forceActivationState(DISABLE_DEACTIVATION);
  b->inWorld_ = true;
}

void Physics::add(WheelCollider* w) {
  if (w->registered_) return;
  w->registered_ = true;
  impl_->wheels.push_back(w);
  impl_->topologyDirty = true;
}

void Physics::remove(WheelCollider* w) {
  if (!w->registered_) return;
  w->registered_ = false;
  std::erase(impl_->wheels, w);
  if (w->body_) std::erase(w->body_->wheels_, w);
  w->body_ = nullptr;
  // A disabled wheel is no longer simulated, so the last ground contact must not linger.
  w->grounded_ = false;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, GameObject* ignore) {
  Physics& p = World::current().module<Physics>();
  // Brings in colliders enabled since the last step. Transforms that game code moved since then
  // are pushed only by the next step.
  p.impl_->resolve();
  Vec3 d = direction.normalized();
  // Written as a negation so that a NaN distance is refused too.
  if (d.lengthSquared() == 0 || !(maxDistance > 0)) return false;
  // The cap keeps the end point finite when the caller passes infinity.
  maxDistance = std::min(maxDistance, 1e5f);
  return p.impl_->castRay(toBt(origin), toBt(origin + d * maxDistance), nullptr, ignore, hit);
}

void Physics::fixedStep(float dt) {
  PhysicsWorld& m = *impl_;
  m.quiet = false;
  m.resolve();
  m.pushMoved();
  for (Rigidbody* b : m.bodies) {
    if (b->kinematic_) continue;
    btRigidBody& r = *b->body_;
    // Dividing, unlike subtracting a share, cannot turn the velocity around however large a
    // positive drag is. At 10 with drag 0.5 and dt 0.02 it gives 10 / 1.01, about 9.9.
    r.setLinearVelocity(r.getLinearVelocity() / (1 + b->drag * dt));
    r.setAngularVelocity(r.getAngularVelocity() / (1 + b->angularDrag * dt));
  }
  for (Rigidbody* b : m.bodies)
    if (!b->wheels_.empty()) m.simulateWheels(b, dt);
  // Saved after drag and wheels but before the solver, for the impact velocity in collision
  // reports.
  for (Rigidbody* b : m.bodies) {
    b->preStepVelocity_ = b->velocity();
    b->preStepAngular_ = b->angularVelocity();
  }
  // With 0 substeps Bullet advances by exactly dt and carries no time over to the next call.
  m.world.stepSimulation(dt, 0);
  for (Rigidbody* b : m.bodies) {
    if (!b->kinematic_) {
      btTransform f = m.bodyFrame(b);
      b->transform().setPositionAndRotation(toVec(f.getOrigin()), toQuat(f.getRotation()));
      // Stamped after the write-back, or the next pushMoved() would mistake Bullet's own result
      // for a move by game code.
      b->stamp_ = chainStamp(&b->gameObject(), nullptr);
    }
    m.placeSensors(b);
  }
  // Sensors moved with their bodies: refresh the pairs before testing them.
  m.broadphase.calculateOverlappingPairs(&m.dispatcher);
  // Reports come last because they run game code, which by now finds every transform and sensor in
  // its new place.
  m.reportTriggers();
  m.reportCollisions();
}

}  // namespace eng
