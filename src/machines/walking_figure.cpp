#include "src/machines/walking_figure.h"

#include <algorithm>

#include "engine/core/time.h"

namespace {

// Exactly `b` at f = 1, so that an arrival is seen as one.
eng::Vec3 along(eng::Vec3 a, eng::Vec3 b, float f) { return f >= 1 ? b : a + (b - a) * f; }

// The same point, to within float noise of the transform's round trip through its parents.
bool at(eng::Vec3 p, eng::Vec3 q) { return (p - q).length() <= 1e-5f; }

}  // namespace

void CharecetrMovement0to180::Start() {
  startTime = float(eng::Time::time());
  journeyLength = (pointB->transform().position() - pointA->transform().position()).length();
}

void CharecetrMovement0to180::Update() {
  assert(journeyLength > 0 && "the two ends of a walk must lie apart");
  float now = float(eng::Time::time());
  float f = std::clamp((now - startTime) * speed / journeyLength, 0.0f, 1.0f);
  eng::Vec3 a = pointA->transform().position(), b = pointB->transform().position();
  transform().setPosition(reverseMove ? along(b, a, f) : along(a, b, f));
  transform().setRotation(eng::Quat::euler(0, reverseMove ? 0.0f : -180.0f, 0));
  eng::Vec3 p = transform().position();
  if (at(p, b) || at(p, a)) {
    reverseMove = !reverseMove;
    startTime = now;
  }
}
