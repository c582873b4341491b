/*
 * Holds triangle meshes with their bounds, uploads them to the GPU when drawn, and generates the
 * basic shapes. Each shape function fills a Builder, which sorts out the winding from the normals
 * and moves its arrays into a Mesh. The constructor and later edits go through changed(), which
 * computes bounds and marks the buffers stale but makes no GL call, so shapes can be built without
 * a context. The upload waits for vertexArray().
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

#include "engine/render/gl.h"
#include "engine/render/gpu.h"

namespace eng {

Mesh::Mesh(std::vector<Vertex> v, std::vector<uint32_t> i) : vertices(std::move(v)), indices(std::move(i)) { changed(); }

Mesh::~Mesh() {
  gl::deleteVertexArray(vao_, context_);
  gl::deleteBuffer(vbo_, context_);
  gl::deleteBuffer(ibo_, context_);
}

void Mesh::changed() {
  assert(indices.size() % 3 == 0 && "a mesh is made of triangles");
  dirty_ = true;
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = {};
    return;
  }
  // Starting from a real vertex instead of zero keeps the box from stretching to the origin when
  // the mesh lies away from it.
  boundsMin_ = boundsMax_ = vertices[0].position;
  for (const Vertex& v : vertices)
    for (int k = 0; k < 3; ++k) {
      boundsMin_[k] = std::min(boundsMin_[k], v.position[k]);
      boundsMax_[k] = std::max(boundsMax_[k], v.position[k]);
    }
}

uint32_t Mesh::vertexArray() {
  uint32_t ctx = gpu::context();
  assert(ctx && "drawing needs a GL context");
  if (context_ != ctx) {  // first draw, or made in a context that is gone: its names are not ours
    vao_ = vbo_ = ibo_ = 0;
    context_ = ctx;
    dirty_ = true;
  }
  if (!dirty_) return vao_;
  // Names are made once per context; after an edit the same buffers are refilled, so the array's
  // name stays the same.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first, and is unbound at the end
  // before other code can bind a different index buffer into it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Each attribute call captures the buffer now bound to GL_ARRAY_BUFFER. Locations 0, 1 and 2
  // must match the layout(location) numbers in the shaders.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
  glBindVertexArray(0);
  dirty_ = false;
  return vao_;
}

namespace {

struct Builder {
  std::vector<Vertex> v;
  std::vector<uint32_t> i;

  uint32_t add(Vec3 p, Vec3 n, Vec2 uv) {
    v.push_back({p, n, uv});
    return uint32_t(v.size() - 1);
  }
  // Adds a triangle, turned so that it faces along its vertices' normals.
  void tri(uint32_t a, uint32_t b, uint32_t c) {
    Vec3 face = cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The cross product is twice the triangle's area long, so areas below 5e-8 are dropped.
    if (face.lengthSquared() < 1e-14f) return;  // degenerate (sphere poles)
    // Swapping two corners reverses the face, so callers may list corners in either order as long
    // as the normals point outward.
    if (dot(face, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    i.insert(i.end(), {a, b, c});
  }
  // A flat rectangle: centre, half extents along the viewer's right `u` and up `w`, normal `n`.
  void quad(Vec3 c, Vec3 u, Vec3 w, Vec3 n) {
    uint32_t a = add(c - u - w, n, {0, 0}), b = add(c + u - w, n, {1, 0});
    uint32_t d = add(c + u + w, n, {1, 1}), e = add(c - u + w, n, {0, 1});
    // Both triangles share the diagonal from the lower left corner to the upper right.
    tri(a, b, d);
    tri(a, d, e);
  }
  Mesh done() { return Mesh(std::move(v), std::move(i)); }
};

// The six faces of a unit cube: outward normal, viewer's right, viewer's up.
constexpr std::array<std::array<Vec3, 3>, 6> kFaces{{
    {Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}},
    {Vec3{0, 0, 1}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}},
    {Vec3{1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 1, 0}},
    {Vec3{-1, 0, 0}, Vec3{0, 0, -1}, Vec3{0, 1, 0}},
    {Vec3{0, 1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}},
    {Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -1}},
}};

Mesh box() {
  Builder b;
  // Faces share no vertices: a cube corner needs three normals, hence 24 vertices rather than 8.
  for (auto& f : kFaces) b.quad(f[0] * 0.5f, f[1] * 0.5f, f[2] * 0.5f, f[0]);
  return b.done();
}

Mesh sphere(int rings = 16, int sectors = 24) {
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    float lat = kPi * (float(r) / float(rings) - 0.5f);
    // The last column repeats the first one's positions with u at 1 instead of 0; sharing them
    // would squeeze the whole texture backwards into the last sector.
    for (int s = 0; s <= sectors; ++s) {
      float lon = 2 * kPi * float(s) / float(sectors);
      Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
      b.add(n * 0.5f, n, {float(s) / float(sectors), float(r) / float(rings)});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      // A row holds sectors + 1 vertices. With 24 sectors, r 1 and s 2 give a = 27 and c = 52,
      // straight above it.
      uint32_t a = uint32_t(r * (sectors + 1) + s), c = a + uint32_t(sectors + 1);
      b.tri(a, a + 1, c + 1);
      b.tri(a, c + 1, c);
    }
  return b.done();
}

Mesh cylinder(int sectors = 24) {
  Builder b;
  for (int s = 0; s <= sectors; ++s) {
    float a = 2 * kPi * float(s) / float(sectors);
    Vec3 n{std::sin(a), 0, std::cos(a)};
    float u = float(s) / float(sectors);
    b.add(n * 0.5f + Vec3{0, -0.5f, 0}, n, {u, 0});
    b.add(n * 0.5f + Vec3{0, 0.5f, 0}, n, {u, 1});
  }
  for (int s = 0; s < sectors; ++s) {
    // Vertices come in pairs, bottom then top: sector 3 starts at k = 6 and uses 6 and 7 with the
    // next pair, 8 and 9.
    uint32_t k = uint32_t(2 * s);
    b.tri(k, k + 2, k + 3);
    b.tri(k, k + 3, k + 1);
  }
  for (float y : {-0.5f, 0.5f}) {
    // The caps get rim vertices of their own, with normals straight up or down, so that the edge
    // is shaded sharp.
    Vec3 n{0, y * 2, 0};
    uint32_t centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= sectors; ++s) {
      float a = 2 * kPi * float(s) / float(sectors);
      b.add({0.5f * std::sin(a), y, 0.5f * std::cos(a)}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // The rim's repeated last vertex closes the fan without wrapping the index. Both caps use the
    // same order, since tri() turns the lower one over.
    for (int s = 0; s < sectors; ++s) b.tri(centre, centre + 1 + uint32_t(s), centre + 2 + uint32_t(s));
  }
  return b.done();
}

Mesh wedge() {
  Builder b;
  Vec3 slope = Vec3{0, 1, -1}.normalized();
  b.quad({0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}, {0, -1, 0});  // bottom
  b.quad({0, 0, 0.5f}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1});    // back wall
  b.quad({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0.5f}, slope);         // the ramp
  for (float x : {-0.5f, 0.5f}) {
    Vec3 n{x * 2, 0, 0};
    uint32_t a = b.add({x, -0.5f, -0.5f}, n, {0, 0}), c = b.add({x, -0.5f, 0.5f}, n, {1, 0});
    uint32_t d = b.add({x, 0.5f, 0.5f}, n, {1, 1});
    b.tri(a, c, d);
  }
  return b.done();
}

Mesh plane() {
  Builder b;
  b.quad({}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
  return b.done();
}

Mesh quad() {
  Builder b;
  b.quad({}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return b.done();
}

}  // namespace

Mesh makeRoundedBox(float radius, int cornerSegments) {
  assert(radius >= 0 && radius <= 0.5f && cornerSegments >= 1);
  // Grid coordinates along one face edge: a few in each rounded band, then the flat middle.
  std::vector<float> t;
  // Radius 0.1 with 3 segments gives -0.5, -0.467, -0.433, -0.4 and their mirror images, 8 in all.
  // At radius 0.5 the flat middle has no width, and tri() drops its empty triangles.
  for (int k = 0; k <= cornerSegments; ++k) t.push_back(-0.5f + radius * float(k) / float(cornerSegments));
  for (int k = cornerSegments; k >= 0; --k) t.push_back(0.5f - radius * float(k) / float(cornerSegments));
  int n = int(t.size());
  float inner = 0.5f - radius;
  Builder b;
  for (auto& f : kFaces) {
    uint32_t first = uint32_t(b.v.size());
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        Vec3 p = f[0] * 0.5f + f[1] * t[size_t(x)] + f[2] * t[size_t(y)];
        // The nearest point of the inner box is the centre of rounding: on the flat middle the
        // direction is the face normal, in the bands it fans out. For radius 0.1 the cube corner
        // (0.5, 0.5, 0.5) has its core at 0.4 on each axis and ends up at about 0.458.
        // Neighbouring faces get the same points and normals along their common edge, so no seam
        // shows.
        Vec3 core{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner), std::clamp(p.z, -inner, inner)};
        Vec3 dir = (p - core).normalized();
        b.add(core + dir * radius, dir, {t[size_t(x)] + 0.5f, t[size_t(y)] + 0.5f});
      }
    for (int y = 0; y + 1 < n; ++y)
      for (int x = 0; x + 1 < n; ++x) {
        uint32_t a = first + uint32_t(y * n + x), c = a + uint32_t(n);
        b.tri(a, a + 1, c + 1);
        b.tri(a, c + 1, c);
      }
  }
  return b.done();
}

Mesh makePrimitive(Primitive p) {
  switch (p) {
    case Primitive::Box: return box();
    case Primitive::Cylinder: return cylinder();
    case Primitive::Sphere: return sphere();
    case Primitive::Plane: return plane();
    case Primitive::Wedge: return wedge();
    case Primitive::RoundedBox: return makeRoundedBox(0.1f);
    case Primitive::Quad: return quad();
  }
  // Reached only by a value outside the enum.
  return box();
}

std::shared_ptr<Mesh> sharedPrimitive(Primitive p) {
  // Indexed by the enum's value, so the size must grow with a new primitive. The cache keeps its
  // meshes alive, and an edit to one shows in everything that shares it.
  static std::array<std::shared_ptr<Mesh>, 7> cache;
  auto& slot = cache[size_t(p)];
  if (slot) return slot;
  slot = std::make_shared<Mesh>(makePrimitive(p));
  if (p == Primitive::Sphere) {
    // Each level hangs off the one before, from 16 by 24 down to 3 by 6, so a reader follows
    // `coarse` step by step.
    slot->coarse = std::make_shared<Mesh>(sphere(8, 12));
    slot->coarse->coarse = std::make_shared<Mesh>(sphere(5, 8));
    slot->coarse->coarse->coarse = std::make_shared<Mesh>(sphere(3, 6));  // a far crown, a few pixels
  }
  if (p == Primitive::Cylinder) {
    slot->coarse = std::make_shared<Mesh>(cylinder(12));
    slot->coarse->coarse = std::make_shared<Mesh>(cylinder(6));  // a far trunk or post
  }
  if (p == Primitive::RoundedBox) {
    // One segment per corner leaves a 4 by 4 grid of vertices on each face instead of 8 by 8.
    slot->coarse = std::make_shared<Mesh>(makeRoundedBox(0.1f, 1));
    slot->coarseAtEdgesOnly = true;
  }
  return slot;
}

}  // namespace eng
