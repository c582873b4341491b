// The sun: a directional light shining along its object's forward, with a shadow map.
#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace eng {

class Light : public Behaviour {
 public:
  Color color = Color::hex(0xfff4e0);
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.75f;  // 0: no darkening, 1: only ambient light in the shadow

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
