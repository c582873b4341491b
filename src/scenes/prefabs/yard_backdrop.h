// The 3D scene behind the front-end screens: a small construction yard in the afternoon sun (a dump
// truck, an excavator, a tower crane, containers, pipes, cones) seen by a camera that slowly
// circles it. Purely visual: no colliders, no physics.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace prefab {

// Circles `centre` at `radius` metres, `height` above it, `degreesPerSecond` of real time (menus
// keep moving while the game is frozen).
class OrbitCamera : public eng::Behaviour {
 public:
  eng::Vec3 centre{0, 2, 0};
  float radius = 26, height = 10, degreesPerSecond = 3, angle = 0;
  void Start() override { place(); }
  void LateUpdate() override;

 private:
  void place();
};

struct YardView {
  float angle = 200;  // where the camera starts on its circle, degrees
  float radius = 26, height = 10;
  float degreesPerSecond = 3;
  float fieldOfView = 50;
  eng::Vec3 lookAt{0, 2.5f, 0};
};

// Builds the yard, its sun and its camera as root objects of the scene being built; returns the
// camera's object.
eng::GameObject* yardBackdrop(const YardView& view = {});

}  // namespace prefab
