/*
 * Depth-first search by name through the whole scene an object belongs to, from its roots down,
 * stopping at the first match.
 */
#include "src/scenes/prefabs/find_in_scene.h"

#include "engine/core/world.h"

namespace prefab {

namespace {

// An object is tested before its children, so of two namesakes on one branch the upper wins.
eng::GameObject* findBelow(eng::GameObject* o, std::string_view name) {
  if (o->name() == name) return o;
  for (const auto& child : o->children())
    if (eng::GameObject* hit = findBelow(child.get(), name)) return hit;
  return nullptr;
}

}  // namespace

eng::GameObject* findInScene(eng::GameObject* inScene, std::string_view name) {
  if (!inScene || !inScene->scene()) return nullptr;
  for (const auto& root : inScene->scene()->roots())
    if (eng::GameObject* hit = findBelow(root.get(), name)) return hit;
  return nullptr;
}

}  // namespace prefab
