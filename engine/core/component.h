// Components and behaviours: the entry points the world calls, timed calls by method name and
// routines. The order in which the world calls them is written down in world.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class Collider;
struct Collision;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const {
    assert(owner_ && "component used before it was attached");
    return *owner_;
  }
  Transform& transform() const { return gameObject().transform(); }
  uint64_t id() const { return id_; }
  const std::string& tag() const { return gameObject().tag(); }

  // Entry points. Awake runs for every component of an active object, enabled or not; the rest
  // only while the behaviour is enabled and its object active in the hierarchy.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}

  // Plain components are always on; behaviours can be switched.
  virtual bool isBehaviour() const { return false; }
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

 protected:
  bool enabled_ = true;

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  GameObject* owner_ = nullptr;
  uint64_t id_;
  size_t slot_ = 0;  // where it stands in the world's woken components, once awoken
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
};

class Behaviour : public Component {
 public:
  bool isBehaviour() const override { return true; }
  bool enabled() const { return enabled_; }
  // Enabling runs OnEnable (and Start, once, before the next update); disabling runs OnDisable.
  void setEnabled(bool on);

  // Calls a registered method by name, with the text argument if it takes one. Unknown names are
  // logged and do nothing. Returns whether a method ran.
  bool callMethod(std::string_view name, const std::string& argument = {});
  bool hasMethod(std::string_view name) const;

  // Timed calls on scaled time. Each request adds one pending call; they run even while the
  // behaviour is disabled and end when it is destroyed.
  void invoke(std::string_view name, float seconds);
  void invokeRepeating(std::string_view name, float seconds, float repeatRate);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;

  // Starts a routine owned by this behaviour; it runs at once up to its first wait.
  // Returns an id for stopRoutine, or 0 when it finished at once or could not start.
  uint64_t startRoutine(Routine routine);
  void stopRoutine(uint64_t id);
  void stopAllRoutines();

 protected:
  // Registers a method that timed calls, buttons and animation events can name.
  template <class T>
  void method(std::string name, void (T::*fn)()) {
    T* self = static_cast<T*>(this);
    methods_.push_back({std::move(name), [self, fn](const std::string&) { (self->*fn)(); }});
  }
  // Registers a callable under a name (for families of handlers such as Help1 .. Help13).
  void method(std::string name, std::function<void()> fn) {
    methods_.push_back({std::move(name), [fn = std::move(fn)](const std::string&) { fn(); }});
  }
  template <class T>
  void method(std::string name, void (T::*fn)(const std::string&)) {
    T* self = static_cast<T*>(this);
    methods_.push_back({std::move(name), [self, fn](const std::string& a) { (self->*fn)(a); }});
  }

 private:
  struct Method {
    std::string name;
    std::function<void(const std::string&)> fn;
  };
  const Method* findMethod(std::string_view name) const;
  std::vector<Method> methods_;
};

// Destroys an object (with its children) or a component at the end of the frame, or `delay`
// seconds of game time later.
void destroy(GameObject* object, float delay = 0);
void destroy(Component* component, float delay = 0);
// Keeps a root object (or the root above it) alive through every later scene load.
void dontDestroyOnLoad(GameObject* object);

// A reference to a component that reads as null once the component is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c) : ptr_(c), id_(c ? c->id() : 0) {}  // NOLINT: converting on purpose
  T* get() const;
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  uint64_t id_ = 0;
};

bool componentAlive(uint64_t id);

template <class T>
T* Ref<T>::get() const {
  return ptr_ && componentAlive(id_) ? ptr_ : nullptr;
}

}  // namespace eng
