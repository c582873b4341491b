/*
 * Animates a crawler's track from the speed of its body. trackShoes builds the plates in pairs and
 * places them once; from then on Update adds up the distance driven and place() lays both runs out
 * anew from that sum.
 */
#include "src/scenes/prefabs/track_shoes.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "src/scenes/prefabs/machine_kit.h"

namespace prefab {

void TrackShoes::Update() {
  if (!body) return;
  travel += eng::dot(body->velocity(), transform().forward()) * eng::Time::deltaTime();
  place();
}

void TrackShoes::place() {
  auto lay = [&](const std::vector<eng::GameObject*>& run, float y, float shift) {
    float step = length / float(run.size());
    for (size_t i = 0; i < run.size(); ++i) {
      float z = std::fmod(float(i) * step + shift, length);
      // fmod keeps the sign of its dividend: with length 3 and shift -0.5 the first shoe gets
      // -0.5, which wraps to 2.5 here and ends up 1.0 ahead of the centre.
      if (z < 0) z += length;
      eng::Vec3 at = run[i]->transform().localPosition();
      run[i]->transform().setLocalPosition({at.x, y, z - length / 2});
    }
  };
  // The height is read back from a shoe, and lay() writes it back unchanged, so the run keeps the
  // level trackShoes gave it.
  float top = upper.empty() ? 0 : upper[0]->transform().localPosition().y;
  lay(upper, top, travel);          // over the rollers the track comes forward
  lay(lower, top - drop, -travel);  // on the ground it stays put while the body passes over
}

TrackShoes* trackShoes(eng::GameObject* parent, eng::Rigidbody* body, float x, float top, float drop, float length,
                       float width, int count) {
  static const auto steel = glossy(eng::Color::hex(0x73777e), 0.4f);  // worn by the ground
  eng::GameObject* o = eng::GameObject::create("TrackShoes", parent);
  auto* shoes = o->addComponent<TrackShoes>();
  shoes->body = body;
  shoes->length = length;
  shoes->drop = drop;
  auto shoe = [&](float y) {
    eng::GameObject* s = part(o, "Shoe", eng::Primitive::Box, {x, y, 0}, {width, 0.07f, 0.12f}, steel);
    s->getComponent<eng::MeshRenderer>()->detail = true;
    return s;
  };
  for (int i = 0; i < count; ++i) {
    shoes->upper.push_back(shoe(top));
    shoes->lower.push_back(shoe(top - drop));
  }
  shoes->place();
  return shoes;
}

}  // namespace prefab
