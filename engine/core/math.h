// Small vector, quaternion and matrix types for transforms, physics hand-over and rendering.
// Y is up, Z is forward, X is right; Euler angles are degrees applied Z, then X, then Y.
#pragma once

#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float lengthSquared() const { return x * x + y * y + z * z; }
  Vec3 normalized() const {
    float l = length();
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {}; }
  // Rotation of `degrees` about `axis` (need not be normalised).
  static Quat angleAxis(float degrees, Vec3 axis);
  // Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw).
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler({x, y, z}); }
  // A rotation whose forward (+Z) is `forward` and whose up is as close to `up` as it can be.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
  }
};

// Spherical interpolation along the shorter arc.
Quat slerp(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);

// Column-major 4x4 matrix, as GL expects it.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 translation(Vec3 t);
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 transformVector(Vec3 v) const;
  Vec3 translationPart() const { return {m[12], m[13], m[14]}; }
  Mat4 inverse() const;
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

// Angle `a` moved into (-180, 180].
float wrapAngle180(float a);

}  // namespace eng
