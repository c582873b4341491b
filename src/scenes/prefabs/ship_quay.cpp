/*
 * Builds a harbour from primitives: a quay with the sea beyond it, and a cargo ship that starts
 * out idle. The quay leaves an empty object, "Target", as the berth; the ship gets a hull loaded
 * with freight containers, then a mover and an animation player, both disabled. The animation clip
 * drives the ship's children "Hull" and "DeckCrane" by name, so those names and their starting
 * poses must agree between the clip and the ship's construction. The returned Ship hands out the
 * root and the hidden deck container for other code to switch on.
 */
#include "src/scenes/prefabs/ship_quay.h"

#include "engine/anim/animation.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "src/machines/ship_sequence.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/site_patterns.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

GameObject* freightContainer(GameObject* parent, const std::string& name, Vec3 local, float yaw, Color paint) {
  GameObject* c = pivot(parent, name, local, {0, yaw, 0});
  auto m = glossy(paint, 0.3f), dark = glossy(paint * 0.7f, 0.2f);
  part(c, "Box", Primitive::Box, {0, 1.3f, 0}, {2.44f, 2.59f, 6.06f}, m);
  // Ribs run from z -2.75 to 2.75, inside the box's half length of 3.03; centred at x 1.23 against
  // a wall at 1.22, they stand 3.5 cm proud.
  for (int i = 0; i < 11; ++i)
    for (float x : {-1.23f, 1.23f})
      part(c, "Rib", Primitive::Box, {x, 1.3f, -2.75f + float(i) * 0.55f}, {0.05f, 2.45f, 0.16f}, dark);
  part(c, "Doors", Primitive::Box, {0, 1.3f, -3.04f}, {2.3f, 2.45f, 0.04f}, dark);
  for (float x : {-0.5f, 0.5f})
    part(c, "Lock", Primitive::Box, {x, 1.3f, -3.07f}, {0.05f, 2.3f, 0.05f}, glossy(Color::hex(0xb9bec4), 0.8f));
  return c;
}

// Expects zFrom below zTo, since their difference sizes the wall, foam and stripe.
void quay(GameObject* parent, float edgeX, float zFrom, float zTo, float berthOffset) {
  float length = zTo - zFrom, mid = (zFrom + zTo) / 2;
  auto sea = glossy(Color::hex(0x2b5f7a), 0.9f);
  shape(parent, "Sea", Primitive::Plane, {edgeX + 120, 0.03f, mid}, {240, 1, 600}, sea);
  // Lies 5 mm above the sea plane so the two surfaces do not flicker through each other.
  shape(parent, "SeaFoam", Primitive::Plane, {edgeX + 1.2f, 0.035f, mid}, {1.6f, 1, length},
        glossy(Color::hex(0x6f9fb2), 0.6f));
  // Tiling follows the length, one repeat per 4 m, so a longer quay does not stretch the texture.
  solid(parent, "QuayWall", Primitive::Box, {edgeX + 0.3f, 0.2f, mid}, {0.6f, 0.4f, length},
        textured(eng::TextureKind::Concrete, {length / 4, 1}, Color::hex(0xc9c4b8)));
  shape(parent, "QuayStripe", Primitive::Box, {edgeX - 0.4f, 0.015f, mid}, {0.6f, 0.02f, length},
        textured(patterns::HazardStripes, {length / 2, 1}));
  // Bollards stand on the wall's top at y 0.4. The end is exclusive: from 0 to 40 they land at z
  // 4, 16 and 28.
  for (float z = zFrom + 4; z < zTo; z += 12)
    part(parent, "Bollard", Primitive::Cylinder, {edgeX + 0.3f, 0.7f, z}, {0.45f, 0.6f, 0.45f},
         glossy(Color::hex(0x2a2e35), 0.3f));
  GameObject* target = GameObject::create("Target", parent);
  target->transform().setPosition({edgeX + berthOffset, 0, mid});
}

namespace {

// The ship's animation once the container is aboard: its deck crane swings the load round and
// the hull settles a little deeper, rolling gently.
eng::AnimationClip aboard() {
  using P = eng::TransformCurve;
  eng::AnimationClip c;
  c.name = "Aboard";
  // The crane's first key repeats the yaw it is built with, so it does not jump when the clip
  // starts. At -20 degrees its line, 7.6 m out, hangs near x -2.6, z -0.9, close to the
  // container's place at x -2, z 0.
  c.curves = {{"DeckCrane", P::Rotation, {{0, {0, -90, 0}}, {1.6f, {0, -20, 0}}, {3, {0, -20, 0}}}},
              {"Hull", P::Position, {{0, {0, 0, 0}}, {1.2f, {0, -0.15f, 0}}, {3, {0, -0.15f, 0}}}},
              {"Hull", P::Rotation, {{0, {0, 0, 0}}, {0.8f, {0, 0, 1.5f}}, {1.8f, {0, 0, -1.2f}}, {3, {0, 0, 0.6f}}}}};
  return c;
}

}  // namespace

Ship cargoShip(GameObject* parent, const std::string& name, Vec3 pos, float speed) {
  Ship out;
  GameObject* s = out.root = GameObject::create(name, parent);
  s->transform().setPosition(pos);
  GameObject* hull = pivot(s, "Hull", {});
  auto red = glossy(Color::hex(0xa8322a), 0.3f), navy = glossy(Color::hex(0x1f3550), 0.4f);
  auto white = glossy(Color::hex(0xf0efe9), 0.4f), deck = glossy(Color::hex(0x6f7a6a), 0.15f);
  part(hull, "Bottom", Primitive::Box, {0, 0.5f, 0}, {9, 1.0f, 40}, red);
  part(hull, "Side", Primitive::RoundedBox, {0, 1.6f, 0}, {9.2f, 1.6f, 40.4f}, navy);
  // The bow: a square block turned on its corner points the hull forward.
  part(hull, "Bow", Primitive::Box, {0, 1.6f, 20.2f}, {6.5f, 1.6f, 6.5f}, navy, {0, 45, 0});
  part(hull, "BowBottom", Primitive::Box, {0, 0.5f, 20.0f}, {6.3f, 1.0f, 6.3f}, red, {0, 45, 0});
  part(hull, "BowDeck", Primitive::Box, {0, 2.42f, 20.0f}, {6.2f, 0.05f, 6.2f}, deck, {0, 45, 0});
  part(hull, "Deck", Primitive::Box, {0, 2.42f, 0}, {8.8f, 0.05f, 39.5f}, deck);
  for (float x : {-4.5f, 4.5f}) part(hull, "Rail", Primitive::Box, {x, 2.9f, 0}, {0.08f, 0.08f, 39}, white);
  part(hull, "Bridge", Primitive::RoundedBox, {0, 4.4f, -15.5f}, {8.0f, 4.0f, 5.0f}, white);
  part(hull, "BridgeGlass", Primitive::Box, {0, 5.6f, -12.98f}, {7.0f, 0.9f, 0.05f}, glass());
  part(hull, "Funnel", Primitive::Cylinder, {0, 7.6f, -17}, {1.6f, 2.6f, 1.6f}, red);
  part(hull, "Mast", Primitive::Box, {0, 8.0f, -14}, {0.15f, 3.2f, 0.15f}, white);
  part(hull, "MastLamp", Primitive::Box, {0, 9.7f, -14}, {0.25f, 0.25f, 0.25f}, lamp(Color::hex(0xfff1c4)));
  // Containers stand at 2.45, just over the deck's top face at 2.445. Being children of the hull,
  // they sink and roll with it.
  for (float z : {-6.0f, 6.0f, 13.0f})
    freightContainer(hull, "DeckCargo", {2.0f, 2.45f, z}, 0, z > 10 ? Color::hex(0x3a8d4f) : Color::hex(0xd98a1a));
  out.container = freightContainer(hull, "ShipContainer", {-2.0f, 2.45f, 0}, 0, Color::hex(0x2f6fb0));
  out.container->setActive(false);

  // Hangs from the ship's root, not the hull, so the hull's settling and rolling leave it still.
  GameObject* crane = pivot(s, "DeckCrane", {0, 2.45f, -8}, {0, -90, 0});
  part(crane, "Post", Primitive::Cylinder, {0, 2.5f, 0}, {0.7f, 5, 0.7f}, glossy(Color::hex(0xf3b51b), 0.5f));
  part(crane, "Jib", Primitive::Box, {0, 4.6f, 4}, {0.4f, 0.4f, 8}, glossy(Color::hex(0xf3b51b), 0.5f), {-12, 0, 0});
  part(crane, "Line", Primitive::Box, {0, 3.4f, 7.6f}, {0.05f, 3.0f, 0.05f}, glossy(Color::hex(0x202226), 0.3f));

  auto* mover = s->addComponent<Shipmovement>();
  mover->speed = speed;
  mover->setEnabled(false);
  auto* anim = s->addComponent<eng::AnimationPlayer>();
  anim->clip = aboard();
  anim->setEnabled(false);
  return out;
}

}  // namespace prefab
