/*
 * Builds and converts rotations and composes, applies and inverts 4x4 matrices. Rotations are held
 * as quaternions: angleAxis is the base that euler multiplies up, eulerAngles undoes that same
 * order, and trs turns a quaternion into matrix columns. The conversions expect unit quaternions.
 * Inputs too small to divide by mostly fall back to the identity instead of giving NaN.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace eng {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  // A quaternion holds the half angle: 90 degrees about Y has h = 45 degrees and gives (0, 0.707,
  // 0, 0.707).
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
  // Applied Z first, then X, then Y: q = qy * qx * qz.
  return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return {};
  return {x / l, y / l, z / l, w / l};
}

static float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
  if (a < 0) a += 360.0f;
  // A tiny negative such as -1e-8 rounds to exactly 360 after the addition; this brings it back to
  // 0 and keeps the range half open.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 Quat::eulerAngles() const {
  // Rotation matrix entries of R = Ry * Rx * Rz.
  float m12 = 2 * (y * z - w * x);
  float m02 = 2 * (x * z + w * y);
  float m22 = 1 - 2 * (x * x + y * y);
  float m10 = 2 * (x * y + w * z);
  float m11 = 1 - 2 * (x * x + z * z);
  // In this order m12 is minus the sine of the X angle. Rounding can push it just past 1, where
  // asin would return NaN.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // Near 90 degrees of pitch both atan2 pairs shrink to zero, and yaw and roll turn about the same
  // axis. The other branch sets roll to 0 and puts the whole turn in yaw: euler(90, 30, 10) reads
  // back as about (90, 20, 0).
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    float m00 = 1 - 2 * (y * y + z * z);
    float m20 = 2 * (x * z - w * y);
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.lengthSquared() < 1e-12f) return {};
  Vec3 r = cross(up, f);
  // up is parallel to f, so their cross product is zero. Looking straight up, -Z as the helper
  // gives +X as the right axis.
  if (r.lengthSquared() < 1e-12f) r = cross(Vec3{0, 0, -1}, f);
  // Still zero when up and f both lie along Z; X is perpendicular to both.
  if (r.lengthSquared() < 1e-12f) r = {1, 0, 0};
  r = r.normalized();
  Vec3 u = cross(f, r);
  // Columns r, u, f form the rotation matrix; convert it to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times the component it takes from the diagonal, so the choice
  // keeps s well away from zero. A half turn about Y has diagonal (-1, 1, -1) and trace -1: the
  // m11 branch gets s = 4 and q = (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b when the dot product is negative picks the shorter
  // way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For rotations less than about 3.6 degrees apart sin(th) is close to zero, so a straight blend,
  // normalised again, replaces the division by it.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(Quat a, Quat b) {
  // The absolute value treats q and -q as one, which keeps the result within 0 to 180. The min
  // below guards acos against rounding above 1.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

float wrapAngle180(float a) {
  // fmod leaves a value strictly between -360 and 360, so one step either way is enough: 270
  // becomes -90, and -180 becomes 180.
  a = std::fmod(a, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// Scales first, then rotates, then translates: each of the first three columns is a rotated axis
// times its scale, and the fourth is the position.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[1] = (2 * (xy + wz)) * s.x;
  r.m[2] = (2 * (xz - wy)) * s.x;
  r.m[3] = 0;
  r.m[4] = (2 * (xy - wz)) * s.y;
  r.m[5] = (1 - 2 * (xx + zz)) * s.y;
  r.m[6] = (2 * (yz + wx)) * s.y;
  r.m[7] = 0;
  r.m[8] = (2 * (xz + wy)) * s.z;
  r.m[9] = (2 * (yz - wx)) * s.z;
  r.m[10] = (1 - 2 * (xx + yy)) * s.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}

Mat4 Mat4::translation(Vec3 t) { return trs(t, {}, Vec3::one()); }

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
  // The default matrix is the identity, and its m[15] = 1 would spoil the perspective divide,
  // where w must be exactly -z.
  for (float& v : r.m) v = 0;
  r.m[0] = t / aspect;
  r.m[5] = t;
  // The view looks down -Z: z = -n lands at depth -1 and z = -f at +1 after the divide.
  r.m[10] = (f + n) / (n - f);
  r.m[11] = -1;
  r.m[14] = 2 * f * n / (n - f);
  return r;
}

Mat4 Mat4::orthographic(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  // Entries not set here keep their identity values. With l = 0 and rt = 800, x = 0 maps to -1 and
  // x = 800 to +1.
  r.m[0] = 2 / (rt - l);
  r.m[5] = 2 / (t - b);
  r.m[10] = -2 / (f - n);
  r.m[12] = -(rt + l) / (rt - l);
  r.m[13] = -(t + b) / (t - b);
  r.m[14] = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      // Row of this matrix times column of o, so the product applies o first and this matrix
      // second.
      for (int k = 0; k < 4; ++k) s += m[k * 4 + rr] * o.m[c * 4 + k];
      r.m[c * 4 + rr] = s;
    }
  return r;
}

// Takes w as 1 and does no divide, so it suits trs-like matrices and not a perspective one.
Vec3 Mat4::transformPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column but keeps scale, so a direction may change length.
Vec3 Mat4::transformVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Fills r with the cofactors, already transposed, then divides them by the determinant.
Mat4 Mat4::inverse() const {
  const float* a = m;
  Mat4 r;
  float* inv = r.m;
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses four finished cofactors, so it must come before the scaling loop.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // A flattened matrix, such as one with a scale of 0, has no inverse and gives the identity. So
  // does a uniform scale of 1e-7, whose determinant is 1e-21.
  if (std::fabs(det) < 1e-20f) return {};
  float id = 1.0f / det;
  for (float& v : r.m) v *= id;
  return r;
}

}  // namespace eng
