// A view into the world. Cameras draw in order of depth (lowest first), each into its viewport.
#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/rect.h"

namespace eng {

enum class ClearFlags { Sky, SolidColor, DepthOnly, Nothing };

struct Ray {
  Vec3 origin, direction;
};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f, farClip = 1000;
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::Sky;
  Color background = Color::hex(0x304050);
  Rect viewport;

  // World to eye, with z mirrored so that the camera's +Z goes into the screen.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  // Projection times view for the current screen and this viewport.
  Mat4 viewProjection() const;
  // Screen pixels from the bottom left; z is the distance along the view (negative behind).
  Vec3 worldToScreenPoint(Vec3 world) const;
  // The ray from the camera through a screen pixel.
  Ray screenPointToRay(Vec2 pixel) const;
  float aspect() const;

  // The enabled camera tagged "MainCamera", else the enabled one of lowest depth; may be null.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};

// World-to-eye for a viewer at `position` facing along `rotation`, z mirrored as above.
Mat4 viewMatrixFor(Vec3 position, Quat rotation);

}  // namespace eng
