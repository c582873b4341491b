// Triangle meshes (positions, normals, UVs) and the shared procedural primitives.
//
// Winding: seen from outside a triangle runs clockwise on screen, which in our left-handed
// frame means cross(b - a, c - a) points along the outward normal.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<Vertex> v, std::vector<uint32_t> i);
  // Copies the data only: the copy gets its own GPU buffers when first drawn.
  Mesh(const Mesh& o) : vertices(o.vertices), indices(o.indices), boundsMin_(o.boundsMin_), boundsMax_(o.boundsMax_) {}
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  // The same shape in fewer triangles, drawn instead where it is small on screen (a far tree's
  // crown); nothing when there is none. Not copied with the mesh.
  std::shared_ptr<Mesh> coarse;
  // The coarse version differs only in small rounded edges (a rounded box's bevels), so a tier
  // that saves triangles may draw it much nearer (RenderSettings::edgesCoarseBeyondRadii).
  bool coarseAtEdgesOnly = false;

  // Call after editing vertices or indices: recomputes the bounds and re-uploads on next draw.
  void changed();
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }
  // Radius of the bounding sphere around the bounds' centre.
  float boundsRadius() const { return (boundsMax_ - boundsMin_).length() * 0.5f; }
  Vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }

  // The vertex array for drawing, uploaded on first use in the live context (renderer only).
  uint32_t vertexArray();

 private:
  Vec3 boundsMin_{}, boundsMax_{};
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0, context_ = 0;
  bool dirty_ = true;
};

enum class Primitive { Box, Cylinder, Sphere, Plane, Wedge, RoundedBox, Quad };

// Shapes one unit across centred on the origin, so a scale is the size in metres:
// Box, Sphere (diameter 1), Cylinder (diameter 1, height 1, along Y), RoundedBox (corner radius
// 0.1), Wedge (a ramp rising from y -0.5 at z -0.5 to y 0.5 at z 0.5), Plane (on XZ facing up),
// Quad (on XY facing -Z, towards a camera looking along +Z).
Mesh makePrimitive(Primitive p);
// A rounded box one unit across with corners of `radius` (0..0.5).
Mesh makeRoundedBox(float radius, int cornerSegments = 3);
// One shared mesh per primitive for the whole run: renderers sharing a mesh draw in one batch.
// The round ones (sphere, cylinder) have a coarse version, and the rounded box one with its
// edges bevelled flat.
std::shared_ptr<Mesh> sharedPrimitive(Primitive p);

}  // namespace eng
