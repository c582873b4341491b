// Scene objects: a name, a tag, activation, a transform through the hierarchy and components.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Component;
class GameObject;
class Scene;

enum class Space { Self, World };

// Local position, rotation and scale; world values are derived through the parents.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
  void setLocalRotation(Quat q) { localRotation_ = q.normalized(); touch(); }
  void setLocalScale(Vec3 s) { localScale_ = s; touch(); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  // Product of the local scales up the hierarchy (exact when no parent is rotated and skewed).
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  // Position and rotation in one go, for physics hand-back.
  void setPositionAndRotation(Vec3 p, Quat q);

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
  Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().transformPoint(p); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);

  Transform* parent() const;
  // Moves this object under `parent` (nullptr: to the root of its scene), keeping its world pose
  // unless `worldPositionStays` is false.
  void setParent(Transform* parent, bool worldPositionStays = true);
  // Moves this object after its siblings: a UI element then draws over them.
  void setAsLastSibling();
  int childCount() const;
  Transform* child(int index) const;
  // A descendant by path of names ("Body/Front"), active or not.
  Transform* find(std::string_view path) const;

  // Grows on every change of this transform's own local values; physics uses it to notice moves.
  uint32_t version() const { return version_; }

 private:
  void touch() { ++version_; }
  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint32_t version_ = 0;
};

class GameObject {
 public:
  // Creates an object under `parent`, or at the root of the scene being built (during a scene
  // load) or of the open scene.
  static GameObject* create(std::string name, GameObject* parent = nullptr);
  // The first object active in the hierarchy with that name (open scene, then kept-alive ones).
  static GameObject* find(std::string_view name);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  uint64_t id() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs Awake (first time) and OnEnable of the components now active; deactivating
  // runs OnDisable and ends the routines of every behaviour below.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  Scene* scene() const { return scene_; }
  // True once destroy() has been asked for it or one of its parents.
  bool destroyPending() const;

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class World;
  friend class Scene;
  friend class Component;
  GameObject(std::string name, Scene* scene);

  void attach(std::unique_ptr<Component> c);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }
  void refreshActive(bool parentActive);
  void setSceneRecursive(Scene* s);

  std::string name_;
  std::string tag_ = "Untagged";
  uint64_t id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
