// What a view can see: the six planes of a view-projection, and sphere tests against them. Pure
// functions, so the renderer draws only what is on screen and shadows only what can reach it.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace eng {

// Inward-facing planes (normal xyz, offset w, normal unit length): left, right, bottom, top,
// near, far. A point p is inside when dot(n, p) + w >= 0 for all six.
using Planes = std::array<Vec4, 6>;

Planes frustumPlanes(const Mat4& viewProj);
// The same planes with the far one moved to `distance` along `forward` from `eye`.
Planes limitFar(Planes planes, Vec3 eye, Vec3 forward, float distance);

// Whether any part of the sphere may be inside (conservative: near the corners it may say yes).
bool sphereVisible(const Planes& planes, Vec3 centre, float radius);
// Whether the sphere, swept `length` along `direction` (where its shadow falls), may touch the
// inside: a caster out of view whose shadow lies in view is kept.
bool sweptSphereVisible(const Planes& planes, Vec3 centre, float radius, Vec3 direction, float length);

}  // namespace eng
