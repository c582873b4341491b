/*
 * Keeps the tree of scene objects. The owning pointer of an object sits in its parent's children
 * or in its scene's roots, while parent_ and scene_ only point back, so a move must update both
 * sides. Transforms store local values and work out world values by recursing to the root on each
 * call. Activation is cached per object: a change is first pushed down the subtree, and then the
 * current World is told to wake or put to sleep what changed.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace eng {

namespace {
uint64_t g_nextObjectId = 1;

// Takes the owning pointer of `o` out of its parent's children or its scene's roots.
std::unique_ptr<GameObject> takeOut(GameObject& o, std::vector<std::unique_ptr<GameObject>>& list) {
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
  assert(it != list.end());
  // Moved out before the erase, which would otherwise destroy the object. Erasing keeps the order
  // of the remaining siblings.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}
}  // namespace

// ---- Transform ----

Mat4 Transform::localToWorld() const {
  Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  GameObject* p = owner_.parent_;
  // The parent's matrix stands on the left, so the local one is applied first. Nothing is cached,
  // so the cost grows with depth.
  return p ? p->transform_.localToWorld() * local : local;
}

Vec3 Transform::position() const {
  GameObject* p = owner_.parent_;
  return p ? p->transform_.localToWorld().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  GameObject* p = owner_.parent_;
  return p ? p->transform_.rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  GameObject* p = owner_.parent_;
  return p ? eng::scale(p->transform_.lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 p) {
  GameObject* par = owner_.parent_;
  // Brings the world point into the parent's space, since only local values are stored.
  setLocalPosition(par ? par->transform_.worldToLocal().transformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  GameObject* par = owner_.parent_;
  // Solves parent * local = q for local; the inverse goes on the left because quaternion products
  // do not commute.
  setLocalRotation(par ? par->transform_.rotation().inverse() * q : q);
}

// Each setter counts as a change, so version() grows by two.
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setRotation(q);
  setPosition(p);
}

void Transform::translate(Vec3 delta, Space space) {
  // The delta is turned but not scaled: (0, 0, 1) moves one world unit along forward whatever the
  // object's scale.
  if (space == Space::Self) delta = rotation() * delta;
  setPosition(position() + delta);
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  Quat r = Quat::euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

int Transform::childCount() const { return int(owner_.children_.size()); }

Transform* Transform::child(int index) const {
  assert(index >= 0 && index < childCount());
  return &owner_.children_[size_t(index)]->transform_;
}

// Takes one name per pass: "Body/Front" looks for Body among the children, then Front among
// Body's. The first child with a matching name is final, so a second Body is not tried when the
// first has no Front. An empty path gives null.
Transform* Transform::find(std::string_view path) const {
  const GameObject* at = &owner_;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == &owner_ ? nullptr : const_cast<Transform*>(&at->transform_);
}

void Transform::setAsLastSibling() {
  GameObject& o = owner_;
  auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
  list.push_back(takeOut(o, list));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  GameObject& o = owner_;
  GameObject* np = newParent ? &newParent->owner_ : nullptr;
  if (np == o.parent_) return;
  // Walks up from the new parent. A loop would make the object own itself, and the recursion to
  // the root would never end.
  for (GameObject* a = np; a; a = a->parent_) assert(a != &o && "an object cannot be its own parent");
  // The world pose is read before relinking, because it is derived through the old parent.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 lossy = lossyScale();

  std::unique_ptr<GameObject> owned =
      o.parent_ ? takeOut(o, o.parent_->children_) : takeOut(o, o.scene_->roots_);
  o.parent_ = np;
  if (np) {
    np->children_.push_back(std::move(owned));
    // The whole subtree takes the new parent's scene. With no new parent the object stays in its
    // present scene and joins the roots.
    o.setSceneRecursive(np->scene_);
  } else {
    o.scene_->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    setRotation(rot);
    setPosition(pos);
    Vec3 ps = np ? np->transform_.lossyScale() : Vec3::one();
    // Local scale is world scale over parent scale: 2 under a parent of 4 becomes 0.5. On an axis
    // where the parent's scale is about zero, the world value is kept undivided.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    setLocalScale({div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)});
  }
  // Read before the refresh overwrites it, so that wake or sleep runs only on a real change; a
  // move between two active parents triggers neither.
  bool was = o.activeInHierarchy_;
  o.refreshActive(np ? np->activeInHierarchy_ : true);
  if (World::exists() && was != o.activeInHierarchy_) {
    World& w = World::current();
    if (o.activeInHierarchy_)
      w.wake(o);
    else
      w.sleep(o);
  }
}

// ---- GameObject ----

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), id_(g_nextObjectId++), transform_(*this), scene_(scene) {}

GameObject::~GameObject() {
  // Children first, then components, so that nothing outlives what it points to.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::create(std::string name, GameObject* parent) {
  World& w = World::current();
  Scene* s = parent ? parent->scene_ : w.buildTarget();
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<GameObject> o(new GameObject(std::move(name), s));
  GameObject* raw = o.get();
  raw->parent_ = parent;
  if (parent) {
    // The flag starts as true, which would be wrong under an inactive parent.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(o));
  } else {
    s->roots_.push_back(std::move(o));
  }
  // The World's table holds a plain pointer; ownership stays with the tree.
  w.objects_[raw->id_] = raw;
  return raw;
}

namespace {
// The first active object in hierarchy order that `match` accepts, or null.
GameObject* firstActive(const std::function<bool(const GameObject&)>& match) {
  GameObject* found = nullptr;
  World::current().forEachActiveObject([&](GameObject& o) {
    if (!match(o)) return true;
    found = &o;
    // False ends the walk at the first match; true above lets it go on.
    return false;
  });
  return found;
}
}  // namespace

GameObject* GameObject::find(std::string_view name) {
  return firstActive([&](const GameObject& o) { return o.name_ == name; });
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  return firstActive([&](const GameObject& o) { return o.tag_ == tag; });
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  World::current().forEachActiveObject([&](GameObject& o) {
    if (o.tag_ == tag) out.push_back(&o);
    return true;
  });
  return out;
}

bool GameObject::destroyPending() const {
  // The request is looked for on every ancestor too, so a child counts as pending even when its
  // own flag is not set.
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->destroyRequested_) return true;
  return false;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool was = activeInHierarchy_;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
  // Under an inactive parent only activeSelf_ changes; the object wakes later, when the parent is
  // activated.
  if (was == activeInHierarchy_ || !World::exists()) return;
  World& w = World::current();
  if (w.building_ == scene_) return;  // the load wakes the whole scene when it is built
  if (activeInHierarchy_)
    w.wake(*this);
  else
    w.sleep(*this);
}

void GameObject::refreshActive(bool parentActive) {
  // A child switched off by itself stays inactive when its parent turns active, and so does
  // everything below it.
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& c : children_) c->refreshActive(activeInHierarchy_);
}

void GameObject::setSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->setSceneRecursive(s);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // The reference is taken first because c is null after the move, while the component keeps its
  // address.
  Component& ref = *c;
  ref.owner_ = this;
  components_.push_back(std::move(c));
  World& w = World::current();
  w.aliveIds_.insert(ref.id_);
  w.componentsById_[ref.id_] = &ref;
  // Comes last, so the component has its owner and can be found by id when it wakes. In a scene
  // still being built, or on an inactive object, waking is left for later.
  if (activeInHierarchy_ && w.building_ != scene_) w.wakeComponent(ref);
}

}  // namespace eng
