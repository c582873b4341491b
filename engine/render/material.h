// How a surface looks: colour times texture, with texture tiling and offset.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace eng {

struct Material {
  Color color;
  std::shared_ptr<Texture> texture;  // null: plain colour
  Vec2 tiling{1, 1};
  Vec2 offset{0, 0};                 // scrolled per renderer (conveyor belts, track chains)
  float specular = 0;                // 0 matt ground .. 1 glossy paint
  bool unlit = false;                // flat colour: markers, light bulbs
  bool transparent = false;          // alpha-blended after the opaque scene; casts no shadow
};

inline std::shared_ptr<Material> makeMaterial(Color c, std::shared_ptr<Texture> t = nullptr, Vec2 tiling = {1, 1}) {
  auto m = std::make_shared<Material>();
  m->color = c;
  m->texture = std::move(t);
  m->tiling = tiling;
  return m;
}

}  // namespace eng
