// Collider shapes. A collider moves with the nearest Rigidbody above it (one compound body per
// Rigidbody); with none above it is static. Triggers report overlaps and never push anything.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;

namespace eng {

class Rigidbody;
class Physics;
struct PhysicsWorld;

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  // Shape centre in the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  // The body this collider moves with, or null while it is static (or not enabled).
  Rigidbody* attachedRigidbody() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Builds the Bullet shape for the object's world scale.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) = 0;
  // Concave shapes cannot join a moving compound; they stay where their transform puts them.
  virtual bool canMove() const { return true; }
  // Shape parameters changed: rebuilt on the next physics sync.
  void changed();

 private:
  friend class Physics;
  friend struct PhysicsWorld;
  friend class Rigidbody;
  bool isTrigger_ = false;
  Vec3 center_{};

  // Physics-side state, owned here and managed by Physics.
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // standalone object (static, trigger or sensor)
  Rigidbody* body_ = nullptr;
  Vec3 relPos_{};    // pose in the body's frame (origin, not centre of mass)
  Quat relRot_{};
  Vec3 builtScale_{1, 1, 1};
  uint64_t stamp_ = 0;  // transform chain stamp, to notice game code moving it
  bool registered_ = false;
  bool dirty_ = true;
};

class BoxCollider : public Collider {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 s);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) override;

 private:
  Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  enum Direction { X = 0, Y = 1, Z = 2 };
  float radius() const { return radius_; }
  float height() const { return height_; }  // end to end, caps included
  Direction direction() const { return direction_; }
  void setRadius(float r);
  void setHeight(float h);
  void setDirection(Direction d);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Direction direction_ = Y;
};

// A static triangle mesh in the object's local space (ground, ramps, buildings). It never joins a
// moving body: under a rigid body it stays put, following only its own transform.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;
  void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) override;
  bool canMove() const override { return false; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace eng
