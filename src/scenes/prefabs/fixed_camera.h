// A camera standing still on a machine's sequence (the excavator's loading, the ship at the
// quay), inactive until the sequence shows it.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace prefab {

// A camera at `eye` looking at `lookAt`, drawn over the follow camera while both are shown
// unless `under` is set (then the follow camera wins once it is shown again). Inactive as built.
eng::GameObject* fixedCamera(eng::GameObject* parent, const std::string& name, eng::Vec3 eye, eng::Vec3 lookAt,
                             bool under = false);

}  // namespace prefab
