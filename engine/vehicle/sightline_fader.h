// Keeps the current vehicle in sight from this object's camera: every mesh that stands between
// the camera and the vehicle (a building, a mound, another machine's arm) fades to a ghost while
// it is in the way and comes back once it is not. Each frame a few segments from the camera to
// the vehicle are tested against the meshes' bounding spheres and then their boxes, so it costs
// little however many meshes the level has. The ground just behind the vehicle (where it backs)
// is kept in sight the same way. A slab in the way (a roof or deck under the camera's line, a wall),
// a mesh the camera stands in or just over, and a big one looming up close before the camera,
// are hidden instead: a ghost of them would film over the whole picture.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace eng {

class MeshRenderer;

class SightlineFader : public Behaviour {
 public:
  float fadedAlpha = 0.25f;  // what is left of a mesh in the way
  float fadePerSecond = 5;   // how fast it fades out and back
  float largest = 80;        // metres of bounding radius past which a mesh is ground, never faded
  float nearEye = 3;         // metres: a mesh the camera comes this close to is hidden
  float closeAhead = 6;      // metres: a big mesh up off the ground this close before the camera is too

  // Whether `r` is faded (or fading) now.
  bool fading(const MeshRenderer* r) const;

  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Faded {
    Ref<MeshRenderer> renderer;
    float alpha;       // its own alpha, given back when it is clear
    bool transparent;  // and whether it was drawn blended
    float shown;       // the share of its alpha shown now
    float ghost;       // the share left while it is in the way (none for a slab)
    bool inTheWay;
  };
  std::vector<Faded> faded_;
};

// Whether the segment from `a` to `b` passes through the box from `lo` to `hi`.
bool segmentHitsBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi);

}  // namespace eng
