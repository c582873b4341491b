// The level's meters and fail triggers: the health bar that crashes empty, the pickup meter that
// ten pickups fill, zones that fail the level, and the one-minute deadline object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/run_static.h"

class playerHealthbar : public eng::Behaviour {
 public:
  // Current health, shared by every bar; hits lower it directly.
  static inline eng::RunStatic<float> Health{0.0f};
};

class playerHealthbarNew : public eng::Behaviour {
 public:
  // Fill of the pickup meter, 0 empty, 1 full.
  static inline eng::RunStatic<float> Health{0.0f};
};
