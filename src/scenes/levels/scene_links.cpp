/*
 * Looks up an object by exact name across the whole scene that a given object belongs to, walking
 * each root's tree depth first.
 */
#include "engine/core/world.h"
#include "src/scenes/levels/levels.h"

namespace {

eng::GameObject* findBelow(eng::GameObject* o, std::string_view name) {
  // The object itself is tested before its children, so of two equal names the one higher up a
  // branch wins.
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
