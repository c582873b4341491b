/*
 * Builds Bullet collision shapes from collider settings and the object's world scale. Setters
 * leave the current shape alone: they store the value and call changed(), which marks the collider
 * dirty and, once it is registered, tells Physics. makeShape then creates a new shape from the
 * settings of that moment.
 */
#include "engine/physics/collider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace eng {

namespace {
Vec3 absv(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Collider::Collider() = default;

ENG_PHYSICS_MEMBERSHIP(Collider)

void Collider::changed() {
  dirty_ = true;
  if (registered_)
    if (Physics* p = Physics::find()) p->colliderChanged(this);
}

void Collider::setTrigger(bool on) {
  // Setting the same value again must not cause a rebuild.
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  changed();
}

void Collider::setCenter(Vec3 c) {
  center_ = c;
  changed();
}

// ---- shapes ----

void BoxCollider::setSize(Vec3 s) {
  size_ = s;
  changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) {
  // Mirrored scales are made positive: size 1 at scale -2 gives a half extent of 1.
  Vec3 half = absv(eng::scale(size_, scale)) * 0.5f;
  // Bullet keeps a collision margin inside box extents; tiny boxes must keep room for it.
  auto shape = std::make_unique<btBoxShape>(toBt(half));
  float smallest = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.02 gets a margin of 0.01.
  if (smallest < 0.04f) shape->setMargin(std::max(0.001f, smallest * 0.5f));
  return shape;
}

void SphereCollider::setRadius(float r) {
  radius_ = r;
  changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) {
  Vec3 s = absv(scale);
  // A Bullet sphere has one radius, so the largest axis wins: 0.5 at scale (1, 2, 3) gives 1.5.
  return std::make_unique<btSphereShape>(radius_ * std::max({s.x, s.y, s.z}));
}

void CapsuleCollider::setRadius(float r) {
  radius_ = r;
  changed();
}

void CapsuleCollider::setHeight(float h) {
  height_ = h;
  changed();
}

void CapsuleCollider::setDirection(Direction d) {
  direction_ = d;
  changed();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) {
  Vec3 s = absv(scale);
  int axis = int(direction_);
  float along = s[axis];
  // The remainder picks the two axes beside the capsule's own, and the larger scale sets the
  // radius.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = radius_ * across;
  // Unscaled, height 2 and radius 0.5 leave a cylinder of 1; height 0.8 would give -0.2, so it
  // stops at 0 and a sphere remains.
  float cylinder = std::max(0.0f, height_ * along - 2 * r);  // caps are part of the height
  if (direction_ == X) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (direction_ == Z) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  assert(indices.size() % 3 == 0 && "a mesh is a list of triangles");
  assert(std::all_of(indices.begin(), indices.end(), [&](int i) { return i >= 0 && size_t(i) < vertices.size(); }) &&
         "mesh index out of range");
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  changed();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) {
  static_assert(sizeof(Vec3) == 3 * sizeof(float), "Bullet reads the vertices in place");
  // Without triangles there may be no first vertex to take the address of below, so an empty shape
  // is returned.
  if (indices_.empty()) {
    mesh_.reset();
    return std::make_unique<btEmptyShape>();
  }
  mesh_ = std::make_unique<btTriangleIndexVertexArray>(int(indices_.size() / 3), indices_.data(), 3 * int(sizeof(int)),
                                                       int(vertices_.size()),
                                                       const_cast<btScalar*>(&vertices_[0].x), int(sizeof(Vec3)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
  // The vertices are read in place and unscaled, so the shape applies the scale, sign included.
  shape->setLocalScaling(toBt(scale));
  return shape;
}

}  // namespace eng
