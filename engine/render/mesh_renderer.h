// Draws a mesh with a material at its object's transform. Without a window it only holds data.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), shared_(std::move(mat)) {}

  std::shared_ptr<Mesh> mesh;
  bool castShadows = true;
  bool receiveShadows = true;
  // A small part that only adds detail (tread lugs, track shoes, a fence's posts): the tiers
  // that save triangles leave it out sooner while it is small on screen (see RenderSettings).
  bool detail = false;

  // The material as shared with other renderers; setting one drops this renderer's own copy.
  const Material& sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material, copied from the shared one on first use, so changing its
  // colour or scrolling its texture changes this renderer only.
  Material& material();
  bool hasOwnMaterial() const { return own_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> shared_;
  std::unique_ptr<Material> own_;
};

}  // namespace eng
