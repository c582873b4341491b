// Track shoes: steel grouser plates round a crawler's track that run with the ground as the
// machine moves: the lower run stands still on the ground (so it slides back under the body as it
// drives on) and the upper run comes forward over the rollers as fast. Looks only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

namespace prefab {

class TrackShoes : public eng::Behaviour {
 public:
  eng::Rigidbody* body = nullptr;  // whose speed the shoes follow
  float length = 3;                // of each run, along z, centred on the object
  float drop = 0.8f;               // from the upper run down to the lower one
  float travel = 0;                // how far the track has run, metres (forward positive)
  std::vector<eng::GameObject*> upper, lower;
  void Update() override;
  // Places the shoes for `travel`: even steps along each run, moved on by it and wrapped.
  void place();
};

// `count` shoes on each run of a track `length` long, `width` across, the upper run at `top`
// in `parent`'s frame at `x`, the lower `drop` under it, following `body` (none: standing still).
TrackShoes* trackShoes(eng::GameObject* parent, eng::Rigidbody* body, float x, float top, float drop, float length,
                       float width, int count);

}  // namespace prefab
