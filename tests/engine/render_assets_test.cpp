// Procedural textures and meshes, which everything drawn is made of.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/texture_gen.h"

using namespace eng;

namespace {

// Mean brightness difference between columns x and x+1 (wrapping), or rows when `rows`.
float stepDifference(const std::vector<uint8_t>& px, int n, int at, bool rows) {
  float sum = 0;
  for (int i = 0; i < n; ++i) {
    int a = rows ? (at * n + i) : (i * n + at), b = rows ? (((at + 1) % n) * n + i) : (i * n + (at + 1) % n);
    for (int k = 0; k < 3; ++k) sum += std::fabs(float(px[size_t(a) * 4 + size_t(k)]) - float(px[size_t(b) * 4 + size_t(k)]));
  }
  return sum / float(n * 3);
}

TEST(ProceduralTextures, SurfacesVaryAndTileWithoutASeam) {
  constexpr int n = 128;
  for (int k = 0; k < int(TextureKind::SoftCircle); ++k) {
    SCOPED_TRACE(k);
    std::vector<uint8_t> px = generateTexture(TextureKind(k), n);
    ASSERT_EQ(px.size(), size_t(n * n * 4));
    double mean = 0, var = 0;
    for (size_t i = 0; i < px.size(); i += 4) mean += px[i + 1];
    mean /= n * n;
    for (size_t i = 0; i < px.size(); i += 4) var += (px[i + 1] - mean) * (px[i + 1] - mean);
    EXPECT_GT(std::sqrt(var / (n * n)), 4.0) << "too flat to read as a surface";
    for (bool rows : {false, true}) {
      float inner = 0;
      for (int x = 0; x < n - 1; ++x) inner += stepDifference(px, n, x, rows);
      inner /= float(n - 1);
      // Across the tile edge the texture changes no more than between any two neighbours.
      EXPECT_LT(stepDifference(px, n, n - 1, rows), inner * 1.6f + 2) << (rows ? "rows" : "columns");
    }
    EXPECT_EQ(px, generateTexture(TextureKind(k), n)) << "the same every run";
  }
}

TEST(ProceduralTextures, SpritesAreOpaqueInsideAndClearAtTheCorners) {
  for (TextureKind k : {TextureKind::SoftCircle, TextureKind::Star}) {
    std::vector<uint8_t> px = generateTexture(k, 64);
    auto alpha = [&](int x, int y) { return px[size_t(y * 64 + x) * 4 + 3]; };
    EXPECT_GT(alpha(32, 32), 200);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(63, 63), 0);
  }
  // The star's top point is up: inside above the centre, clear between the two top points.
  std::vector<uint8_t> star = generateTexture(TextureKind::Star, 64);
  EXPECT_GT(star[size_t(58 * 64 + 32) * 4 + 3], 128);
  EXPECT_EQ(star[size_t(58 * 64 + 16) * 4 + 3], 0);
}

TEST(Primitives, FitTheUnitCubeFaceOutwardAndHaveUnitNormals) {
  for (Primitive p : {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::RoundedBox, Primitive::Wedge,
                      Primitive::Plane, Primitive::Quad}) {
    SCOPED_TRACE(int(p));
    Mesh m = makePrimitive(p);
    ASSERT_FALSE(m.indices.empty());
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(m.boundsMin()[k], -0.5f - 1e-5f);
      EXPECT_LE(m.boundsMax()[k], 0.5f + 1e-5f);
    }
    for (const Vertex& v : m.vertices) EXPECT_NEAR(v.normal.length(), 1, 1e-4);
    // Winding: each triangle's face normal agrees with its vertex normals (the renderer culls
    // by winding, so a flipped face would vanish).
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
      Vec3 face = cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    }
  }
  EXPECT_EQ(sharedPrimitive(Primitive::Box), sharedPrimitive(Primitive::Box));
  Mesh box = makePrimitive(Primitive::Box);
  EXPECT_EQ(box.boundsMin(), (Vec3{-0.5f, -0.5f, -0.5f}));
  EXPECT_NEAR(box.boundsRadius(), std::sqrt(3.0f) / 2, 1e-5);
}

}  // namespace
