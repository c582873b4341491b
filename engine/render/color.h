// Linear RGBA colour in 0..1, shared by materials, lights and the UI.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

  // 0xRRGGBB as written in a design tool.
  static constexpr Color hex(uint32_t rgb, float alpha = 1) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, alpha};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  // Packed as the bytes R, G, B, A in memory (what GL reads as GL_UNSIGNED_BYTE RGBA).
  uint32_t rgba8() const {
    auto q = [](float v) { return uint32_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    return q(r) | q(g) << 8 | q(b) << 16 | q(a) << 24;
  }
};

constexpr Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace eng
