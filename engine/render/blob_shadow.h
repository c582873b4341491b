// A soft dark patch on the ground under a machine: its shadow where the quality level draws no
// shadow map (the software tier). It lies in the object's own frame at the lowest point of its
// meshes, so that it tilts with the machine on a slope, and covers the meshes' footprint.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class BlobShadow : public Behaviour {
 public:
  float darkness = 0.75f;  // the patch's opacity at its middle
  float spread = 1.5f;     // how far past the footprint's edge its soft rim reaches

  // The patch in the object's frame: its centre, and its half sizes along the object's right
  // and forward. Fitted to the meshes under the object (shadow casters only) on first use.
  Vec3 centre() {
    fit();
    return centre_;
  }
  Vec2 halfSize() {
    fit();
    return half_;
  }
  // How tall the meshes stand over the patch.
  float height() {
    fit();
    return height_;
  }
  // Where the patch lies, in the object's frame, with the sun towards `sunDir` (world, unit):
  // moved away from it by half the meshes' height, as the shadow would fall, and never by more
  // than that height however low the sun.
  Vec3 patchCentre(Vec3 sunDir);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void fit();
  bool fitted_ = false;
  Vec3 centre_;
  Vec2 half_;
  float height_ = 0;
};

}  // namespace eng
