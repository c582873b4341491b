#include "src/scenes/prefabs/site_dressing.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "src/level/site_map.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/site_patterns.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kMeshReachLimit = 25;
constexpr float kThinPart = 0.25f;  // metres: a part thinner than this two ways is detail
constexpr float kPanel = 0.1f;      // a box this thin or thinner along z shows only its two faces  // wider meshes are
                                    // grounds and roads: their marks say where

Vec2 flat(Vec3 v) { return {v.x, v.z}; }

// Adds the marks and standing meshes under `root`; `yards` keeps the grounds' marks too.
void collect(GameObject* root, bool yards, SiteFootprint& site) {
  for (const MapMark* m : root->getComponentsInChildren<MapMark>(true)) {
    if (m->kind == MapKind::Yard && !yards) continue;
    Vec3 f = m->transform().forward();
    site.rects.push_back({flat(m->transform().position()), m->size * 0.5f, std::atan2(f.x, f.z)});
  }
  for (const eng::MeshRenderer* r : root->getComponentsInChildren<eng::MeshRenderer>(true)) {
    Vec3 s = r->transform().lossyScale();
    float reach = 0.5f * std::max(std::fabs(s.x), std::fabs(s.z));
    if (reach <= kMeshReachLimit) site.circles.push_back({flat(r->transform().position()), reach});
  }
}

void grow(Vec2& lo, Vec2& hi, Vec2 p) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  Vec2 d = ap - ab * t;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// A small deterministic generator (xorshift), so a level's site is the same on every run.
struct Dice {
  uint32_t s;
  explicit Dice(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) {
    if (s == 0) s = 1;
  }
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  float unit() { return float(next() >> 8) / float(1 << 24); }
  float range(float a, float b) { return a + (b - a) * unit(); }
  int below(int n) { return int(next() % uint32_t(n)); }
};

}  // namespace

float reachOf(Dressing kind, float scale) {
  switch (kind) {
    case Dressing::Cabin: return 4.2f * scale;
    case Dressing::Fence: return 6.2f * scale;
    case Dressing::Stack: return 2.8f * scale;
    case Dressing::Cones: return 3.2f * scale;
    case Dressing::Machine: return 4.5f * scale;
    case Dressing::LightTower: return 1.8f * scale;
    case Dressing::Trees: return 9 * scale;
    case Dressing::Crane: return 6 * scale;  // its jib swings high over everything
    case Dressing::Building: return 14 * scale;
    case Dressing::Hill: return 42 * scale;
  }
  return 1;
}

SiteFootprint footprintOf(GameObject* level, std::span<GameObject* const> shared, std::span<const Vec3> route) {
  SiteFootprint site;
  collect(level, true, site);
  constexpr float kInf = 1e9f;
  Vec2 lo{kInf, kInf}, hi{-kInf, -kInf};
  for (const GroundRect& r : site.rects) {
    float c = std::fabs(std::cos(r.heading)), s = std::fabs(std::sin(r.heading));
    Vec2 reach{r.half.x * c + r.half.y * s, r.half.x * s + r.half.y * c};
    grow(lo, hi, r.centre - reach);
    grow(lo, hi, r.centre + reach);
  }
  for (const GroundCircle& c : site.circles) grow(lo, hi, c.centre);
  for (Vec3 p : route) {
    site.route.push_back(flat(p));
    grow(lo, hi, flat(p));
  }
  if (lo.x > hi.x) lo = hi = {0, 0};
  site.lo = lo;
  site.hi = hi;
  for (GameObject* root : shared)
    if (root) collect(root, false, site);
  return site;
}

bool clearOf(const SiteFootprint& site, Vec2 at, float reach, float routeGap) {
  for (const GroundRect& r : site.rects) {
    // Into the rectangle's own frame, then the gap from its edge.
    Vec2 d = at - r.centre;
    float c = std::cos(r.heading), s = std::sin(r.heading);
    float across = std::fabs(d.x * c - d.y * s), along = std::fabs(d.x * s + d.y * c);
    float ox = std::max(across - r.half.x, 0.0f), oy = std::max(along - r.half.y, 0.0f);
    if (ox * ox + oy * oy < reach * reach) return false;
  }
  for (const GroundCircle& c : site.circles) {
    Vec2 d = at - c.centre;
    float gap = reach + c.radius;
    if (d.x * d.x + d.y * d.y < gap * gap) return false;
  }
  for (size_t i = 0; i + 1 < site.route.size(); ++i)
    if (segmentDistance(at, site.route[i], site.route[i + 1]) < reach + routeGap) return false;
  if (site.route.size() == 1 && segmentDistance(at, site.route[0], site.route[0]) < reach + routeGap) return false;
  return true;
}

namespace {

constexpr float kRouteGap = 9;  // the machine, and the follow camera behind it, keep this much room

// Out from the play area's centre along `angle` (radians from +z towards +x) to its edge, then
// `beyond` metres on.
Vec2 outward(const SiteFootprint& site, float angle, float beyond) {
  Vec2 centre = (site.lo + site.hi) * 0.5f, half = (site.hi - site.lo) * 0.5f;
  Vec2 dir{std::sin(angle), std::cos(angle)};
  float tx = std::fabs(dir.x) > 1e-4f ? half.x / std::fabs(dir.x) : 1e9f;
  float tz = std::fabs(dir.y) > 1e-4f ? half.y / std::fabs(dir.y) : 1e9f;
  return centre + dir * (std::min(tx, tz) + beyond);
}

// Keeps `piece` when it fits where it is or a few steps further out along `out`.
bool place(const SiteFootprint& site, std::vector<DressingPiece>& plan, DressingPiece piece, Vec2 out) {
  float reach = reachOf(piece.kind, piece.scale);
  for (int step = 0; step < 4; ++step) {
    if (clearOf(site, piece.at, reach, kRouteGap)) {
      // Off what is planned already, too.
      bool free = std::none_of(plan.begin(), plan.end(), [&](const DressingPiece& p) {
        Vec2 d = p.at - piece.at;
        float gap = reach + reachOf(p.kind, p.scale);
        return d.x * d.x + d.y * d.y < gap * gap;
      });
      if (free) {
        plan.push_back(piece);
        return true;
      }
    }
    piece.at = piece.at + out * (reach + 4);
  }
  return false;
}

// Faces the play area from `at` (the yaw that points the piece's +z at the centre).
float facing(const SiteFootprint& site, Vec2 at) {
  Vec2 d = (site.lo + site.hi) * 0.5f - at;
  return std::atan2(d.x, d.y) * eng::kRad2Deg;
}

}  // namespace

std::vector<DressingPiece> planDressing(const SiteFootprint& site, uint32_t seed) {
  Dice dice(seed);
  std::vector<DressingPiece> plan;
  // Along each edge of the play area: fence runs a few metres out, and in front of and behind
  // them the yard's clutter.
  const Vec2 corners[4] = {site.lo, {site.hi.x, site.lo.y}, site.hi, {site.lo.x, site.hi.y}};
  for (int side = 0; side < 4; ++side) {
    Vec2 a = corners[side], b = corners[(side + 1) % 4];
    Vec2 along = b - a;
    float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length < 1) continue;
    along = along * (1 / length);
    Vec2 out{along.y, -along.x};  // the corners run anticlockwise seen from above: out is to the right
    float fenceYaw = std::atan2(along.x, along.y) * eng::kRad2Deg;
    float fenceOut = dice.range(6, 9);
    for (float t = 6; t + 6 < length; t += 12.5f)
      if (dice.unit() < 0.75f)
        place(site, plan, {Dressing::Fence, a + along * (t + 6) + out * fenceOut, fenceYaw, 1, dice.below(4)}, out);
    for (float t = dice.range(0, 10); t < length + 10; t += dice.range(12, 22)) {
      // Trees stand in the belt beyond: their round crowns cost the most triangles of any piece.
      static constexpr Dressing kYard[] = {Dressing::Cabin,   Dressing::Stack,      Dressing::Stack,
                                           Dressing::Cones,   Dressing::Machine,    Dressing::LightTower,
                                           Dressing::Cabin,   Dressing::Stack};
      Dressing kind = kYard[dice.below(int(std::size(kYard)))];
      Vec2 at = a + along * t + out * (fenceOut + dice.range(7, 16));
      DressingPiece piece{kind, at, 0, dice.range(0.85f, 1.15f), dice.below(4)};
      piece.yaw = kind == Dressing::Cones ? fenceYaw : facing(site, at) + dice.range(-20, 20);
      place(site, plan, piece, out);
    }
  }
  // Beside the route, where a long site's edges lie far off: now and then a piece of the yard
  // either side, well clear of the way and the camera behind the machine.
  for (size_t i = 0; i + 1 < site.route.size(); ++i) {
    Vec2 a = site.route[i], d = site.route[i + 1] - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1) continue;
    d = d * (1 / length);
    for (float t = dice.range(5, 25); t < length; t += dice.range(28, 45)) {
      float side = dice.unit() < 0.5f ? -1.0f : 1.0f;
      Vec2 out{d.y * side, -d.x * side};
      static constexpr Dressing kRoadside[] = {Dressing::Stack, Dressing::Cabin, Dressing::Machine,
                                               Dressing::LightTower, Dressing::Cones};
      Dressing kind = kRoadside[dice.below(int(std::size(kRoadside)))];
      Vec2 at = a + d * t + out * dice.range(18, 28);
      place(site, plan, {kind, at, facing(site, at) + dice.range(-30, 30), dice.range(0.85f, 1.15f), dice.below(4)},
            out);
    }
  }
  // A belt beyond: cranes over the site, clumps of trees, a few buildings.
  float turn = dice.range(0, 6.2832f);
  for (int i = 0; i < 12; ++i) {
    float angle = turn + float(i) * 6.2832f / 12 + dice.range(-0.2f, 0.2f);
    Dressing kind = i % 4 == 0 ? Dressing::Crane : i % 4 == 2 ? Dressing::Building : Dressing::Trees;
    Vec2 at = outward(site, angle, dice.range(40, 75));
    Vec2 out{std::sin(angle), std::cos(angle)};
    place(site, plan, {kind, at, dice.range(0, 360), dice.range(0.8f, 1.2f), dice.below(4)}, out);
  }
  // The horizon all round: hills, and between them rows of distant buildings.
  for (int i = 0; i < 14; ++i) {
    float angle = turn + float(i) * 6.2832f / 14 + dice.range(-0.12f, 0.12f);
    Dressing kind = i % 3 == 1 ? Dressing::Building : Dressing::Hill;
    float scale = kind == Dressing::Hill ? dice.range(0.8f, 1.4f) : dice.range(1.4f, 2.0f);
    Vec2 at = outward(site, angle, dice.range(120, 170));
    Vec2 out{std::sin(angle), std::cos(angle)};
    place(site, plan, {kind, at, dice.range(0, 360), scale, dice.below(4)}, out);
  }
  return plan;
}

namespace {

// The colours the dressing paints with, made once: the renderer batches by mesh and texture, so
// every piece of a kind shares its draws.
struct Paints {
  std::shared_ptr<eng::Material> white = glossy(Color::hex(0xe9e6dc), 0.3f),
                                 dark = eng::makeMaterial(Color::hex(0x2b2f36));
  std::shared_ptr<eng::Material> steel = glossy(Color::hex(0x9aa1a9), 0.6f),
                                 yellow = glossy(Color::hex(0xf2b01e), 0.5f);
  std::shared_ptr<eng::Material> glazing = glass(), lit = lamp(Color::hex(0xfff2cc));
  std::shared_ptr<eng::Material> concrete = textured(eng::TextureKind::Concrete, {1, 1}, Color::hex(0xc9c4b8));
  std::shared_ptr<eng::Material> timber = eng::makeMaterial(Color::hex(0xb08656));
  std::shared_ptr<eng::Material> grass = textured(eng::TextureKind::Grass, {6, 6}, Color::hex(0x9cb88a));
  std::shared_ptr<eng::Material> hazard = textured(patterns::HazardStripes, {3, 1});
  std::shared_ptr<eng::Material> cabins[4] = {
      eng::makeMaterial(Color::hex(0xe8e2d0)), eng::makeMaterial(Color::hex(0x3f78b5)),
      eng::makeMaterial(Color::hex(0xe9b22a)), eng::makeMaterial(Color::hex(0x4f8f5a))};
  std::shared_ptr<eng::Material> banners[4] = {
      eng::makeMaterial(Color::hex(0x1f4f8f)), eng::makeMaterial(Color::hex(0xd9342b)),
      eng::makeMaterial(Color::hex(0xf2b01e)), eng::makeMaterial(Color::hex(0x2f7d4a))};
  std::shared_ptr<eng::Material> walls[4] = {
      eng::makeMaterial(Color::hex(0xb9b2a4)), eng::makeMaterial(Color::hex(0x9aa7b3)),
      eng::makeMaterial(Color::hex(0xc79a78)), eng::makeMaterial(Color::hex(0xd8d2c4))};
};

// A still body on the ground that the machines do not drive through.
void block(GameObject* o, Vec3 centre, Vec3 size) {
  GameObject* c = pivot(o, "Collider", centre);
  c->addComponent<eng::BoxCollider>()->setSize(size);
}

// A stacked pair (or one) of site office cabins with windows, a door and steps.
void cabin(GameObject* o, const Paints& p, int variant) {
  const auto& wall = p.cabins[variant];
  int floors = variant % 2 + 1;
  for (int f = 0; f < floors; ++f) {
    float y = 1.3f + float(f) * 2.65f;
    part(o, "Cabin", Primitive::Box, {0, y, 0}, {6.0f, 2.6f, 2.5f}, wall);
    part(o, "CabinRim", Primitive::Box, {0, y + 1.32f, 0}, {6.1f, 0.12f, 2.6f}, p.dark);
    for (float x : {-1.8f, 0.4f, 2.0f})
      part(o, "Window", Primitive::Box, {x, y + 0.25f, 1.26f}, {1.1f, 0.8f, 0.04f}, p.glazing);
  }
  part(o, "Door", Primitive::Box, {-0.8f, 1.15f, 1.27f}, {0.85f, 2.0f, 0.04f}, p.dark);
  part(o, "Steps", Primitive::Box, {-0.8f, 0.2f, 1.6f}, {1.1f, 0.4f, 0.7f}, p.steel);
  block(o, {0, 1.3f * float(floors), 0}, {6.0f, 2.6f * float(floors), 2.5f});
}

// Site hoarding: green scrim between posts under a rail, a company banner across the middle.
void fence(GameObject* o, const Paints& p, int variant) {
  for (float x = -6; x <= 6.01f; x += 3) part(o, "FencePost", Primitive::Box, {x, 1.0f, 0}, {0.08f, 2.0f, 0.08f}, p.steel);
  part(o, "FenceRail", Primitive::Box, {0, 1.95f, 0}, {12, 0.06f, 0.05f}, p.steel);
  part(o, "FenceMesh", Primitive::Box, {0, 1.15f, 0}, {12, 1.5f, 0.02f}, eng::makeMaterial(Color::hex(0x52705f)));
  part(o, "Banner", Primitive::Box, {variant % 2 ? -2.5f : 2.0f, 1.15f, 0.03f}, {5.0f, 1.0f, 0.03f},
       p.banners[variant]);
  part(o, "BannerBand", Primitive::Box, {variant % 2 ? -2.5f : 2.0f, 0.92f, 0.05f}, {5.0f, 0.16f, 0.02f}, p.white);
}

// Stacked materials: concrete blocks on pallets, a pile of pipes or a stack of timber.
void stack(GameObject* o, const Paints& p, int variant) {
  if (variant == 0 || variant == 3) {
    for (int i = 0; i < 4; ++i) {
      float x = float(i % 2) * 1.4f - 0.7f, z = float(i / 2) * 1.4f - 0.7f;
      part(o, "Pallet", Primitive::Box, {x, 0.07f, z}, {1.2f, 0.14f, 1.2f}, p.timber);
      part(o, "Blocks", Primitive::Box, {x, 0.14f + 0.45f * float(1 + i % 2), z}, {1.1f, 0.9f * float(1 + i % 2), 1.1f},
           p.concrete);
    }
    block(o, {0, 0.9f, 0}, {2.6f, 1.8f, 2.6f});
  } else if (variant == 1) {
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < 3 - row; ++i)
        part(o, "Pipe", Primitive::Cylinder, {(float(i) - float(2 - row) / 2) * 0.95f, 0.45f + float(row) * 0.8f, 0},
             {0.9f, 4.5f, 0.9f}, p.concrete, {90, 0, 0});
    block(o, {0, 1.1f, 0}, {2.8f, 2.2f, 4.5f});
  } else {
    for (int layer = 0; layer < 4; ++layer)
      part(o, "Timber", Primitive::Box, {0, 0.2f + float(layer) * 0.32f, 0}, {2.2f, 0.3f, 4.2f}, p.timber,
           {0, float(layer % 2) * 4, 0});
    part(o, "Strap", Primitive::Box, {0, 0.75f, 0}, {2.25f, 1.3f, 0.08f}, p.banners[0]);
    block(o, {0, 0.7f, 0}, {2.2f, 1.4f, 4.2f});
  }
}

// A row of cones beside a striped board.
void cones(GameObject* o, const Paints& p) {
  for (float x = -2.25f; x <= 2.26f; x += 1.5f) {
    part(o, "Cone", Primitive::Cylinder, {x, 0.4f, 0}, {0.45f, 0.8f, 0.45f}, eng::makeMaterial(Color::hex(0xff6a13)));
    part(o, "ConeBand", Primitive::Cylinder, {x, 0.5f, 0}, {0.47f, 0.15f, 0.47f}, p.white);
  }
  part(o, "Board", Primitive::Box, {0, 0.55f, -0.8f}, {4.0f, 0.5f, 0.08f}, p.hazard);
  for (float x : {-1.8f, 1.8f}) part(o, "BoardLeg", Primitive::Box, {x, 0.3f, -0.8f}, {0.08f, 0.6f, 0.4f}, p.dark);
}

// A parked machine: a wheel loader with its bucket down, or a truck with its tipper.
void parkedMachine(GameObject* o, const Paints& p, int variant) {
  auto body = variant % 2 ? p.yellow : glossy(Color::hex(0xe0672a), 0.5f);
  bool loader = variant < 2;
  part(o, "Body", Primitive::Box, {0, 1.4f, -0.6f}, {2.3f, 1.3f, loader ? 3.2f : 5.6f}, body);
  part(o, "Cab", Primitive::Box, {0, 2.7f, loader ? 0.2f : 2.1f}, {1.8f, 1.5f, 1.5f}, body);
  part(o, "CabGlass", Primitive::Box, {0, 2.8f, loader ? 0.97f : 2.87f}, {1.6f, 0.9f, 0.04f}, p.glazing);
  for (float x : {-1.2f, 1.2f})
    for (float z : {-1.7f, 1.3f}) {
      part(o, "Tyre", Primitive::Cylinder, {x, 0.75f, z}, {1.5f, 0.6f, 1.5f}, p.dark, {0, 0, 90});
      part(o, "Rim", Primitive::Cylinder, {x * 1.03f, 0.75f, z}, {0.7f, 0.58f, 0.7f}, p.yellow, {0, 0, 90});
    }
  if (loader) {
    for (float x : {-0.8f, 0.8f})
      part(o, "LiftArm", Primitive::Box, {x, 1.3f, 1.9f}, {0.2f, 0.3f, 2.2f}, body, {20, 0, 0});
    part(o, "Bucket", Primitive::Wedge, {0, 0.5f, 3.1f}, {2.6f, 0.9f, 1.1f}, p.dark, {0, 180, 0});
  } else {
    part(o, "Tipper", Primitive::Box, {0, 2.5f, -1.2f}, {2.4f, 1.2f, 3.6f}, glossy(Color::hex(0x8d949c), 0.4f));
  }
  part(o, "Beacon", Primitive::Cylinder, {0, 3.55f, loader ? 0.2f : 2.1f}, {0.2f, 0.16f, 0.2f},
       lamp(Color::hex(0xff8a00)));
  block(o, {0, 1.5f, 0}, {2.6f, 3.0f, loader ? 6.0f : 6.4f});
}

// A towable light tower: trailer, mast and a bank of lamps.
void lightTower(GameObject* o, const Paints& p) {
  part(o, "Trailer", Primitive::Box, {0, 0.8f, 0}, {1.3f, 1.1f, 2.2f}, p.yellow);
  part(o, "Mast", Primitive::Cylinder, {0, 4.4f, -0.4f}, {0.16f, 6.4f, 0.16f}, p.steel);
  part(o, "LampBank", Primitive::Box, {0, 7.6f, -0.35f}, {1.6f, 0.5f, 0.2f}, p.dark);
  for (float x : {-0.5f, 0.0f, 0.5f}) part(o, "Lamp", Primitive::Box, {x, 7.6f, -0.24f}, {0.4f, 0.36f, 0.04f}, p.lit);
}

// A clump of three trees.
void trees(GameObject* o, float scale, int variant) {
  const Vec3 spots[3] = {{0, 0, 0}, {3.2f, 0, 2.1f}, {-2.6f, 0, 2.8f}};
  for (int i = 0; i < 3; ++i)
    tree(o, o->transform().transformPoint(spots[i] * scale), (8.5f + float((variant + i) % 3) * 2) * scale,
         variant + i);
}

// A tower crane: a latticed mast, the jib and its counterweight, the operator's cab.
void towerCrane(GameObject* o, const Paints& p) {
  const float h = 26;
  part(o, "CraneBase", Primitive::Box, {0, 0.5f, 0}, {4, 1, 4}, p.concrete);
  part(o, "Mast", Primitive::Box, {0, h / 2, 0}, {1.6f, h, 1.6f}, p.yellow);
  for (float y = 2; y < h; y += 3)
    part(o, "MastBrace", Primitive::Box, {0, y, 0}, {1.7f, 0.18f, 1.7f}, p.dark, {0, 0, 0});
  part(o, "Jib", Primitive::Box, {0, h + 0.6f, 10}, {1.1f, 1.1f, 26}, p.yellow);
  part(o, "CounterJib", Primitive::Box, {0, h + 0.6f, -6}, {1.1f, 0.8f, 10}, p.yellow);
  part(o, "Counterweight", Primitive::Box, {0, h - 0.4f, -9.5f}, {2.2f, 2.0f, 2.0f}, p.concrete);
  part(o, "Apex", Primitive::Box, {0, h + 3.5f, 0}, {0.8f, 5, 0.8f}, p.yellow);
  part(o, "CraneCab", Primitive::Box, {1.3f, h - 0.8f, 1.0f}, {1.4f, 1.6f, 1.8f}, p.white);
  part(o, "HookLine", Primitive::Box, {0, h - 6, 15}, {0.05f, 12, 0.05f}, p.dark);
  part(o, "Hook", Primitive::Box, {0, h - 12.2f, 15}, {0.5f, 0.5f, 0.5f}, p.dark);
  block(o, {0, h / 2, 0}, {1.6f, h, 1.6f});
}

// A distant block: walls, window bands and a roof edge, seen far off through the haze.
void building(GameObject* o, const Paints& p, int variant) {
  float w = 14 + float(variant) * 3, d = 12, h = 10 + float((variant * 7) % 4) * 6;
  part(o, "Block", Primitive::Box, {0, h / 2, 0}, {w, h, d}, p.walls[variant]);
  for (float y = 3; y < h - 1; y += 3.2f) {
    part(o, "WindowBand", Primitive::Box, {0, y, d / 2 + 0.02f}, {w * 0.86f, 1.2f, 0.05f}, p.glazing);
    part(o, "WindowBand", Primitive::Box, {0, y, -d / 2 - 0.02f}, {w * 0.86f, 1.2f, 0.05f}, p.glazing);
  }
  part(o, "RoofEdge", Primitive::Box, {0, h + 0.3f, 0}, {w + 0.4f, 0.6f, d + 0.4f}, p.dark);
}

// A dome one unit across and half a unit high, its rim on y = 0, in few triangles and a little
// uneven, so a hill far off is cheap and does not look turned on a lathe. Shared by every hill.
std::shared_ptr<eng::Mesh> hillMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    constexpr int kRings = 5, kSectors = 16;
    std::vector<eng::Vertex> v;
    std::vector<uint32_t> idx;
    for (int r = 0; r <= kRings; ++r) {
      float lat = 1.5708f * float(r) / float(kRings);
      for (int s = 0; s <= kSectors; ++s) {
        float lon = 6.2832f * float(s % kSectors) / float(kSectors);
        // Bumps round the rim and over the shoulders, none at the rim's foot or the top.
        float bump = 1 + 0.12f * std::sin(lon * 3 + 1.3f) * std::sin(lat * 2) + 0.06f * std::sin(lon * 5);
        Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
        v.push_back({n * (0.5f * (r == 0 ? 1 : bump)), n, {float(s) / float(kSectors), float(r) / float(kRings)}});
      }
    }
    for (int r = 0; r < kRings; ++r)
      for (int s = 0; s < kSectors; ++s) {
        uint32_t a = uint32_t(r * (kSectors + 1) + s), c = a + uint32_t(kSectors + 1);
        idx.insert(idx.end(), {a, a + 1, c + 1, a, c + 1, c});
      }
    return std::make_shared<eng::Mesh>(std::move(v), std::move(idx));
  }();
  return mesh;
}

// A box's two faces across z alone: a window, a banner or a scrim seen from the front or the back,
// whose edges are too thin to show. A third of the box's triangles.
std::shared_ptr<eng::Mesh> panelMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    const eng::Mesh& box = *eng::sharedPrimitive(Primitive::Box);
    std::vector<eng::Vertex> v;
    std::vector<uint32_t> idx;
    for (size_t t = 0; t + 2 < box.indices.size(); t += 3) {
      if (std::fabs(box.vertices[box.indices[t]].normal.z) < 0.99f) continue;
      for (size_t k = 0; k < 3; ++k) {
        idx.push_back(uint32_t(v.size()));
        v.push_back(box.vertices[box.indices[t + k]]);
      }
    }
    return std::make_shared<eng::Mesh>(std::move(v), std::move(idx));
  }();
  return mesh;
}

// A long low hill of grass, a shoulder beside it.
void hill(GameObject* o, const Paints& p, int variant) {
  auto mound = [&](Vec3 at, Vec3 size, float yaw) {
    GameObject* h = part(o, "Hill", Primitive::Box, at, size, p.grass, {0, yaw, 0});
    h->getComponent<eng::MeshRenderer>()->mesh = hillMesh();
  };
  mound({0, 0, 0}, {64, 22 + float(variant) * 4, 40}, float(variant) * 40);
  mound({variant % 2 ? 24.0f : -24.0f, 0, 6}, {34, 14, 28}, 90);
}

}  // namespace

GameObject* buildDressing(GameObject* parent, std::span<const DressingPiece> pieces) {
  static const Paints paints;
  GameObject* root = GameObject::create("Dressing", parent);
  for (const DressingPiece& d : pieces) {
    assert(d.variant >= 0 && d.variant < 4);
    GameObject* o = GameObject::create("Dressing", root);
    o->transform().setPosition({d.at.x, 0, d.at.y});
    o->transform().setLocalEulerAngles({0, d.yaw, 0});
    if (d.kind != Dressing::Trees) o->transform().setLocalScale({d.scale, d.scale, d.scale});
    switch (d.kind) {
      case Dressing::Cabin: cabin(o, paints, d.variant); break;
      case Dressing::Fence: fence(o, paints, d.variant); break;
      case Dressing::Stack: stack(o, paints, d.variant); break;
      case Dressing::Cones: cones(o, paints); break;
      case Dressing::Machine: parkedMachine(o, paints, d.variant); break;
      case Dressing::LightTower: lightTower(o, paints); break;
      case Dressing::Trees: trees(o, d.scale, d.variant); break;
      case Dressing::Crane: towerCrane(o, paints); break;
      case Dressing::Building: building(o, paints, d.variant); break;
      case Dressing::Hill: hill(o, paints, d.variant); break;
    }
    // Round parts in their coarse shape from the start: everything stands well off the course,
    // where the fine shape's triangles are lost.
    for (eng::MeshRenderer* r : o->getComponentsInChildren<eng::MeshRenderer>(true))
      if (r->mesh->coarse) r->mesh = r->mesh->coarse;
    // Parts thin two ways (posts, rails, braces, masts, hook lines) only add detail and are soon
    // under a pixel wide: the tiers that save triangles leave them out sooner with distance.
    // Panels (windows, banners, lamps) stay: their colour reads from far off.
    for (eng::MeshRenderer* r : o->getComponentsInChildren<eng::MeshRenderer>(true)) {
      Vec3 s = r->transform().lossyScale();
      float size[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
      std::sort(size, size + 3);
      r->detail = size[1] < kThinPart;
      Vec3 own = r->transform().localScale();
      if (r->mesh == eng::sharedPrimitive(Primitive::Box) && own.z <= kPanel && std::min(own.x, own.y) > 2 * own.z)
        r->mesh = panelMesh();
    }
    // Far pieces throw no shadow: it would fall where the shadow map does not reach.
    if (d.kind == Dressing::Building || d.kind == Dressing::Hill || d.kind == Dressing::Crane)
      for (eng::MeshRenderer* r : o->getComponentsInChildren<eng::MeshRenderer>(true)) r->castShadows = false;
  }
  return root;
}

void dressSite(GameObject* level, std::span<GameObject* const> shared, std::span<const Vec3> route, uint32_t seed) {
  SiteFootprint site = footprintOf(level, shared, route);
  std::vector<DressingPiece> plan = planDressing(site, seed);
  buildDressing(level, plan);
}

}  // namespace prefab
