// Reaching the scene's shared pieces (the HUD's driving controls and pedals, the follow camera)
// from a level being built under it.
#pragma once

#include <string_view>

namespace eng {
class GameObject;
}

namespace prefab {

// The object named `name` anywhere in the scene that `inScene` is being built in, active or not;
// null when the scene has none (a course built on its own for a test).
eng::GameObject* findInScene(eng::GameObject* inScene, std::string_view name);

}  // namespace prefab
