#include "src/scenes/prefabs/props.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/machine_sound.h"
#include "src/level/bay_signal.h"
#include "src/level/site_map.h"
#include "src/machines/obstacles.h"
#include "src/scenes/prefabs/site_patterns.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {

// Turns and scales a new part and gives it its mesh, once it is placed.
GameObject* dress(GameObject* o, Primitive p, Vec3 size, std::shared_ptr<eng::Material> material, Vec3 euler) {
  o->transform().setLocalEulerAngles(euler);
  o->transform().setLocalScale(size);
  o->addComponent<eng::MeshRenderer>(eng::sharedPrimitive(p), std::move(material));
  return o;
}

// Marks `o` for the site map as a `size` rectangle of `kind`.
GameObject* mapped(GameObject* o, MapKind kind, eng::Vec2 size) {
  auto* m = o->addComponent<MapMark>();
  m->kind = kind;
  m->size = size;
  return o;
}

}  // namespace

// Unlike shape, this takes its position in the parent's frame, so a model built from parts turns
// and moves as one with its root.
GameObject* part(GameObject* parent, const std::string& name, Primitive p, Vec3 local, Vec3 size,
                 std::shared_ptr<eng::Material> material, Vec3 euler) {
  GameObject* o = GameObject::create(name, parent);
  o->transform().setLocalPosition(local);
  return dress(o, p, size, std::move(material), euler);
}

// Only the position is in world space. The turn and scale are set locally, so a shape under a
// turned parent takes on the parent's turn as well as `euler`.
GameObject* shape(GameObject* parent, const std::string& name, Primitive p, Vec3 pos, Vec3 size,
                  std::shared_ptr<eng::Material> material, Vec3 euler) {
  GameObject* o = GameObject::create(name, parent);
  o->transform().setPosition(pos);
  return dress(o, p, size, std::move(material), euler);
}

std::shared_ptr<eng::Material> paint(Color c) { return eng::makeMaterial(c); }

std::shared_ptr<eng::Material> rock(eng::Vec2 tiling) {
  return textured(eng::TextureKind::Gravel, tiling, Color::hex(0x8d8377));
}

std::shared_ptr<eng::Material> textured(eng::TextureKind kind, eng::Vec2 tiling, Color c) {
  return eng::makeMaterial(c, eng::sharedTexture(kind), tiling);
}
std::shared_ptr<eng::Material> textured(const eng::TexturePattern& pattern, eng::Vec2 tiling, Color c) {
  return eng::makeMaterial(c, eng::sharedTexture(pattern), tiling);
}

std::shared_ptr<eng::Material> glowing(Color c, float alpha) {
  auto m = eng::makeMaterial(c.withAlpha(alpha), eng::sharedTexture(patterns::BayMarkings));
  m->unlit = true;
  m->transparent = true;
  return m;
}

// `pos` is the centre of the box, so callers that stand something on the ground add half its
// height. The collider is a box whatever primitive is drawn.
GameObject* solid(GameObject* parent, const std::string& name, Primitive p, Vec3 pos, Vec3 size,
                  std::shared_ptr<eng::Material> material, float yaw) {
  // The object itself stays unscaled, so that parts added under it keep their own sizes; the
  // mesh is a scaled child and the collider takes the size.
  GameObject* o = GameObject::create(name, parent);
  o->transform().setPosition(pos);
  o->transform().setLocalEulerAngles({0, yaw, 0});
  part(o, "Mesh", p, {}, size, std::move(material));
  o->addComponent<eng::BoxCollider>()->setSize(size);
  return o;
}

GameObject* ground(GameObject* parent, const std::string& name, Vec3 centre, eng::Vec2 size, eng::TextureKind kind,
                   float tile) {
  GameObject* o = GameObject::create(name, parent);
  o->transform().setPosition(centre);
  // One repeat covers `tile` metres: 80 x 40 ground at the default 8 repeats its texture 10 by 5
  // times. `tile` must not be zero.
  shape(o, "Surface", Primitive::Plane, centre, {size.x, 1, size.y}, textured(kind, {size.x / tile, size.y / tile}));
  GameObject* slab = GameObject::create("Slab", o);
  // The slab is 1 thick, so sinking its centre by half puts its top level with the visible
  // surface.
  slab->transform().setPosition(centre + Vec3{0, -0.5f, 0});
  slab->addComponent<eng::BoxCollider>()->setSize({size.x, 1, size.y});
  // What the tyres sound like on it: loose stones on the site's dirt, a softer crunch on grass.
  bool smooth = kind == eng::TextureKind::Asphalt || kind == eng::TextureKind::Concrete;
  bool loose = kind == eng::TextureKind::Dirt || kind == eng::TextureKind::Gravel || kind == eng::TextureKind::Sand;
  o->addComponent<eng::TyreSurface>()->gravel = smooth ? 0.05f : loose ? 1.0f : 0.45f;
  return mapped(o, MapKind::Yard, size);
}

GameObject* road(GameObject* parent, const std::string& name, Vec3 from, Vec3 to, float width, eng::TextureKind kind,
                 float lift) {
  Vec3 d = to - from;
  // Dropping the height difference makes the length and yaw those of the strip as seen from above.
  d.y = 0;
  float length = d.length();
  // The arguments are x then z because yaw 0 faces +Z: a road towards +X gets atan2(1, 0), which
  // is 90 degrees.
  float yaw = std::atan2(d.x, d.z) * eng::kRad2Deg;
  Vec3 mid = (from + to) * 0.5f;
  // The lift holds the strip just over the ground plane, as two surfaces at one height would
  // flicker. The road has no collider; wheels run on the ground below it.
  mid.y = lift;
  GameObject* o = shape(parent, name, Primitive::Plane, mid, {width, 1, length},
                       textured(kind, {1, length / (width * 2)}), {0, yaw, 0});
  return mapped(o, MapKind::Road, {width, length});
}

GameObject* barrier(GameObject* parent, const std::string& name, Vec3 pos, float length, float yaw) {
  GameObject* o = solid(parent, name, Primitive::Box, pos + Vec3{0, 0.5f, 0}, {length, 1.0f, 0.4f},
                        textured(patterns::HazardStripes, {length / 1.5f, 1}), yaw);
  // It stops what it stands in front of: a truck's body rides higher than the striped board, and
  // its wheels only feel the ground under them, so the board's collider reaches up to the bodies.
  constexpr float kStopHeight = 2.2f;
  auto* stop = o->getComponent<eng::BoxCollider>();
  stop->setSize({length, kStopHeight, 0.4f});
  stop->setCenter({0, (kStopHeight - 1.0f) / 2, 0});
  return mapped(o, MapKind::Wall, {length, 0.4f});
}

GameObject* cone(GameObject* parent, Vec3 pos) {
  GameObject* o = GameObject::create("Cone", parent);
  o->transform().setPosition(pos);
  shape(o, "Body", Primitive::Cylinder, pos + Vec3{0, 0.4f, 0}, {0.45f, 0.8f, 0.45f}, paint(Color::hex(0xff6a13)));
  // Slightly wider than the body, or the band would be hidden inside it.
  shape(o, "Stripe", Primitive::Cylinder, pos + Vec3{0, 0.5f, 0}, {0.47f, 0.15f, 0.47f}, paint(Color::white()));
  return o;
}

GameObject* obstacleBlock(GameObject* parent, const std::string& name, Vec3 pos, Vec3 size, float yaw) {
  GameObject* o = solid(parent, name, Primitive::RoundedBox, pos + Vec3{0, size.y / 2, 0}, size,
                        textured(eng::TextureKind::Concrete, {1, 1}, Color::hex(0xd9d4c7)), yaw);
  o->setTag("Obstacle");
  o->addComponent<PlayerhitnewObstacles>();
  mapped(o, MapKind::Obstacle, {size.x, size.z});
  shape(o, "Warning", Primitive::Box, pos + Vec3{0, size.y + 0.02f, 0}, {size.x * 0.9f, 0.04f, size.z * 0.9f},
        textured(patterns::HazardStripes, {2, 1}));
  return o;
}

GameObject* triggerZone(GameObject* parent, const std::string& name, Vec3 pos, Vec3 size, float yaw) {
  GameObject* o = GameObject::create(name, parent);
  o->transform().setPosition(pos + Vec3{0, size.y / 2, 0});
  o->transform().setLocalEulerAngles({0, yaw, 0});
  auto* c = o->addComponent<eng::BoxCollider>();
  c->setSize(size);
  c->setTrigger(true);
  return mapped(o, MapKind::Zone, {size.x, size.z});
}

GameObject* warningZone(GameObject* parent, Vec3 pos, float width) {
  GameObject* zone = triggerZone(parent, "WarningZone", pos, {width, 3, 4});
  zone->addComponent<WarningScript>();
  for (float side : {-1.0f, 1.0f})
    solid(zone, "WarningSign", Primitive::Box, pos + Vec3{side * (width / 2 + 1.2f), 1.4f, 0}, {0.15f, 1.2f, 1.2f},
          textured(patterns::HazardStripes, {1, 1}));
  return zone;
}

namespace {

const Color kGo = Color::hex(0x1f8f4a), kInk = Color::hex(0xf4f4f0);

// The way in, standing where it reads from afar and from the side: a gantry over the mouth, high
// over the tallest load, its green board facing the approach with a white arrow up (drive on in),
// and on its top an arrow fin along the bay pointing in. Posts stand outside the side lines and
// nothing of it collides, so it stops nothing and no sensor meets it.
void bayMouth(GameObject* bay, eng::Vec2 size, float floor) {
  static const auto steel = paint(Color::hex(0x6f7a84)), go = paint(kGo), ink = paint(kInk);
  constexpr float kClear = 5.4f;  // the beam's underside over the bay's floor
  const float mouth = -size.y / 2, postX = size.x / 2 + 0.45f;
  GameObject* g = GameObject::create(kBayMouthName, bay);
  g->transform().setLocalPosition({0, floor, mouth});
  for (float side : {-1.0f, 1.0f})
    part(g, "Post", Primitive::Cylinder, {side * postX, (kClear + 0.3f) / 2, 0}, {0.25f, kClear + 0.3f, 0.25f}, steel);
  part(g, "Beam", Primitive::Box, {0, kClear + 0.15f, 0}, {2 * postX + 0.25f, 0.3f, 0.3f}, steel);
  const float boardY = kClear + 1.2f;
  part(g, "Board", Primitive::Box, {0, boardY, 0}, {3.2f, 1.8f, 0.1f}, go);
  part(g, "ArrowStem", Primitive::Box, {0, boardY - 0.25f, -0.06f}, {0.4f, 1.0f, 0.02f}, ink);
  for (float side : {-1.0f, 1.0f})
    part(g, "ArrowHead", Primitive::Box, {side * 0.26f, boardY + 0.28f, -0.06f}, {0.28f, 0.8f, 0.02f}, ink,
         {0, 0, side * 45});
  // The fin: a shaft along the bay and a head at its inner end, seen edge-on from the approach.
  const float finY = boardY + 1.2f;
  part(g, "FinShaft", Primitive::Box, {0, finY, 0.6f}, {0.14f, 0.36f, 2.4f}, go);
  for (float side : {-1.0f, 1.0f})
    part(g, "FinHead", Primitive::Box, {0, finY + side * 0.3f, 1.55f}, {0.14f, 0.3f, 1.1f}, go, {side * 40, 0, 0});
}

// The closed end, standing: a striped board across it on two posts, facing into the bay, and on
// its back a red no-way-in disc, so from beyond the bay it reads "not here". The board stands at
// a cab's height, so it shows over a truck's bonnet from the follow camera. Nothing collides.
void bayEnd(GameObject* bay, eng::Vec2 size, float floor) {
  static const auto steel = paint(Color::hex(0x6f7a84)), red = paint(Color::hex(0xd42a2a)), ink = paint(kInk);
  const float postX = size.x / 2 + 0.2f, boardY = 3.0f;
  GameObject* e = GameObject::create(kBayEndName, bay);
  e->transform().setLocalPosition({0, floor, size.y / 2 + 0.5f});
  for (float side : {-1.0f, 1.0f})
    part(e, "Post", Primitive::Cylinder, {side * postX, (boardY + 0.4f) / 2, 0}, {0.16f, boardY + 0.4f, 0.16f}, steel);
  part(e, "Board", Primitive::Box, {0, boardY, 0}, {2 * postX, 0.8f, 0.1f},
       textured(patterns::HazardStripes, {size.x / 1.2f, 1}));
  part(e, "NoWayIn", Primitive::Cylinder, {0, boardY, 0.07f}, {1.4f, 0.03f, 1.4f}, red, {90, 0, 0});
  part(e, "NoWayInBar", Primitive::Box, {0, boardY, 0.1f}, {0.95f, 0.24f, 0.02f}, ink);
}

}  // namespace

GameObject* parkingBay(GameObject* parent, const std::string& name, Vec3 pos, eng::Vec2 size, float yaw) {
  GameObject* bay = triggerZone(parent, name, pos, {size.x, 3, size.y}, yaw);
  bay->getComponent<MapMark>()->kind = MapKind::Bay;
  // Built in the bay's own frame: the way in runs along +z, the trigger's middle 1.5 m up.
  const float floor = -1.5f, half = size.y / 2;
  auto flat = [](GameObject* o) {
    o->getComponent<eng::MeshRenderer>()->castShadows = false;
    return o;
  };
  flat(part(bay, "Markings", Primitive::Plane, {0, floor + 0.03f, 0}, {size.x, 1, size.y},
            textured(patterns::BaySides)));
  // The closed end: a painted stop line and a low striped kerb behind it that reads from the
  // follow camera and from above alike. It only shows the end; walls stop the truck where needed.
  static const auto line = paint(Color{0.95f, 0.78f, 0.10f});
  flat(part(bay, "StopLine", Primitive::Plane, {0, floor + 0.035f, half - 0.15f}, {size.x, 1, 0.3f}, line));
  part(bay, "StopBar", Primitive::Box, {0, floor + 0.2f, half + 0.2f}, {size.x + 0.3f, 0.4f, 0.35f},
       textured(patterns::HazardStripes, {size.x / 1.2f, 1}));
  // The open end: no line, white chevrons on the ground pointing in.
  static const auto chevron = paint(Color::hex(0xf2f2ea));
  const float arm = std::min(size.x * 0.42f, 2.2f);
  for (float z : {-half + 1.0f, -half + 2.4f})
    for (float side : {-1.0f, 1.0f})
      flat(part(bay, "Chevron", Primitive::Box, {side * arm * 0.35f, floor + 0.04f, z}, {0.35f, 0.02f, arm},
                chevron, {0, -side * 45, 0}));
  bayMouth(bay, size, floor);
  bayEnd(bay, size, floor);
  // The glow keeps inside the side lines, so they still read while it shows.
  GameObject* glow = part(bay, "BayGlow", Primitive::Plane, {0, floor + 0.06f, 0}, {size.x - 0.7f, 1, size.y - 0.7f},
                          glowing(BaySignal::kOneEnd, 1));
  auto* renderer = flat(glow)->getComponent<eng::MeshRenderer>();
  glow->setActive(false);
  bay->addComponent<BaySignal>()->glow = renderer;
  return bay;
}

GameObject* tree(GameObject* parent, Vec3 pos, float h, int variant) {
  // Static, so all trees share these three materials; a change to one of them would show on every
  // tree using it.
  static const auto bark = eng::makeMaterial(Color::hex(0x6b4a2e));
  static const auto leaves = eng::makeMaterial(Color::hex(0x4f8f3f)), leavesDark = eng::makeMaterial(Color::hex(0x356f32));
  // The shades swap every two variants and the form changes every one: 0 is broad, 1 a fir, 2 and
  // 3 the same forms with the shades exchanged.
  const auto& light = variant % 4 < 2 ? leaves : leavesDark;
  const auto& dark = variant % 4 < 2 ? leavesDark : leaves;
  GameObject* t = GameObject::create("Tree", parent);
  t->transform().setPosition(pos);
  bool fir = variant % 2 == 1;
  // The trunk ends at 0.44 of the height, inside the foliage, which begins at 0.33 on a broad tree
  // and 0.23 on a fir, so no gap shows.
  part(t, "Trunk", Primitive::Cylinder, {0, h * 0.22f, 0}, {h * 0.07f, h * 0.44f, h * 0.07f}, bark);
  if (fir) {
    // Tiers narrowing to the tip, each a flattened ball.
    for (int k = 0; k < 4; ++k) {
      // Widths shrink by 1, 0.78, 0.56 and 0.34: a 10 m fir has tiers 5, 3.9, 2.8 and 1.7 m wide,
      // the last one topping out at 9.8 m.
      float f = 1 - float(k) * 0.22f;
      part(t, "Tier", Primitive::Sphere, {0, h * (0.35f + float(k) * 0.17f), 0}, {h * 0.5f * f, h * 0.24f, h * 0.5f * f},
           k % 2 ? light : dark);
    }
  } else {
    // A broad crown of three clumps, the top one a shade lighter where the sun catches it.
    part(t, "Crown", Primitive::Sphere, {0, h * 0.58f, 0}, {h * 0.7f, h * 0.5f, h * 0.7f}, dark);
    // The two clumps lean to opposite sides and rise past the crown's top at 0.83 of the height,
    // this one to 0.94.
    part(t, "Clump", Primitive::Sphere, {h * 0.14f, h * 0.74f, -h * 0.08f}, {h * 0.48f, h * 0.4f, h * 0.48f}, light);
    part(t, "Clump", Primitive::Sphere, {-h * 0.16f, h * 0.68f, h * 0.12f}, {h * 0.42f, h * 0.34f, h * 0.42f}, light);
  }
  return t;
}

GameObject* streetLamp(GameObject* parent, Vec3 pos, float yaw) {
  auto steel = paint(Color::hex(0x8a9299));
  auto glow = paint(Color::hex(0xfff1c4));
  glow->unlit = true;
  GameObject* lamp = GameObject::create("StreetLamp", parent);
  lamp->transform().setPosition(pos);
  lamp->transform().setLocalEulerAngles({0, yaw, 0});
  part(lamp, "Pole", Primitive::Cylinder, {0, 4, 0}, {0.22f, 8, 0.22f}, steel);
  // The arm runs along local +Z from just behind the pole to 2.3 m, so the root's yaw alone aims
  // it and the head.
  part(lamp, "Arm", Primitive::Box, {0, 7.9f, 1.1f}, {0.12f, 0.12f, 2.4f}, steel);
  part(lamp, "Head", Primitive::RoundedBox, {0, 7.8f, 2.2f}, {0.5f, 0.18f, 0.9f}, glow);
  return lamp;
}

GameObject* lightPool(GameObject* parent, Vec3 local, eng::Vec2 size, Color c) {
  auto light = textured(eng::TextureKind::SoftCircle, {1, 1}, c);
  // The lamp builder adds no light source, so this disc has to look bright without being lit.
  light->unlit = true;
  light->transparent = true;
  GameObject* pool = part(parent, "LightPool", Primitive::Plane, local, {size.x, 1, size.y}, light);
  pool->getComponent<eng::MeshRenderer>()->castShadows = false;
  return pool;
}

GameObject* shed(GameObject* parent, const std::string& name, Vec3 pos, Vec3 size, Color wall, float yaw) {
  GameObject* o = solid(parent, name, Primitive::Box, pos + Vec3{0, size.y / 2, 0}, size, paint(wall), yaw);
  // The wedge is 1.2 high and centred 0.6 above the walls, so it sits on them with 0.2 of overhang
  // per side. It takes its turn from the shed and has no collider: only the walls stop anything.
  shape(o, "Roof", Primitive::Wedge, pos + Vec3{0, size.y + 0.6f, 0}, {size.x + 0.4f, 1.2f, size.z + 0.4f},
        paint(Color::hex(0x5a6270)));
  return o;
}

}  // namespace prefab
