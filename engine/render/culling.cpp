/*
 * Extracts frustum planes from a view-projection matrix and tests spheres against them. A sphere
 * is rejected only when a single plane rules it out.
 */
#include "engine/render/culling.h"

#include <cmath>

namespace eng {

namespace {
float signedDistance(const Vec4& q, Vec3 p) { return q.x * p.x + q.y * p.y + q.z * p.z + q.w; }
}  // namespace

Planes frustumPlanes(const Mat4& vp) {
  auto row = [&](int r) { return Vec4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s}; };
  // Clip space keeps -w <= x <= w, so row 3 plus or minus row 0 gives left and right; y and z
  // follow likewise.
  Planes p = {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
  for (Vec4& q : p) {
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Unit normals make signedDistance a true length, comparable with a radius.
    q = {q.x / l, q.y / l, q.z / l, q.w / l};
  }
  return p;
}

Planes limitFar(Planes planes, Vec3 eye, Vec3 forward, float distance) {
  Vec3 n = -forward.normalized();
  Vec3 far = eye + forward.normalized() * distance;
  planes[5] = {n.x, n.y, n.z, -(n.x * far.x + n.y * far.y + n.z * far.z)};
  return planes;
}

bool sphereVisible(const Planes& planes, Vec3 c, float r) {
  for (const Vec4& q : planes)
    if (signedDistance(q, c) < -r) return false;
  return true;
}

bool sweptSphereVisible(const Planes& planes, Vec3 c, float r, Vec3 direction, float length) {
  Vec3 end = c + direction * length;
  // Distance changes linearly along the sweep, so if both ends lie behind the same plane,
  // everything between does too.
  for (const Vec4& q : planes)
    if (signedDistance(q, c) < -r && signedDistance(q, end) < -r) return false;
  return true;
}

}  // namespace eng
