// Site props built from primitives: shapes, ground, roads, barriers, cones, obstacles, bays and
// zones. Positions are world metres; yaw is degrees about the up axis (0 faces +Z).
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "engine/render/texture_gen.h"

namespace eng {
struct Material;
}

namespace prefab {

// A visible part of a model in its parent's frame (no collider): `local` position, `size` as the
// part's scale, `euler` its turn in degrees.
eng::GameObject* part(eng::GameObject* parent, const std::string& name, eng::Primitive p, eng::Vec3 local,
                      eng::Vec3 size, std::shared_ptr<eng::Material> material, eng::Vec3 euler = {});
// A visible shape at a world position (no collider).
eng::GameObject* shape(eng::GameObject* parent, const std::string& name, eng::Primitive p, eng::Vec3 pos,
                       eng::Vec3 size, std::shared_ptr<eng::Material> material, eng::Vec3 euler = {});
// Weathered rock for cliffs, crags and boulders, its grain `tiling` times across a face.
std::shared_ptr<eng::Material> rock(eng::Vec2 tiling = {3, 3});
// A plain or textured material (tiling repeats the texture).
std::shared_ptr<eng::Material> paint(eng::Color c);
std::shared_ptr<eng::Material> textured(eng::TextureKind kind, eng::Vec2 tiling = {1, 1}, eng::Color c = eng::Color::white());
std::shared_ptr<eng::Material> textured(const eng::TexturePattern& pattern, eng::Vec2 tiling = {1, 1},
                                        eng::Color c = eng::Color::white());
// A see-through, unlit paint of marked lines in colour `c`: zone markers and the glow over a bay.
std::shared_ptr<eng::Material> glowing(eng::Color c, float alpha);

// A shape with a static box collider of its size.
eng::GameObject* solid(eng::GameObject* parent, const std::string& name, eng::Primitive p, eng::Vec3 pos,
                       eng::Vec3 size, std::shared_ptr<eng::Material> material, float yaw = 0);
// Flat ground (a thin static box whose top is at y = 0) with a tiled texture.
eng::GameObject* ground(eng::GameObject* parent, const std::string& name, eng::Vec3 centre, eng::Vec2 size,
                        eng::TextureKind kind, float tile = 8);
// A road strip on the ground from `from` to `to` (y ignored), `width` wide, with markings.
eng::GameObject* road(eng::GameObject* parent, const std::string& name, eng::Vec3 from, eng::Vec3 to, float width,
                      eng::TextureKind kind = eng::TextureKind::RoadMarkings, float lift = 0.02f);
// A striped barrier rail with a collider.
eng::GameObject* barrier(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float length, float yaw = 0);
// A traffic cone (visual only: cones do not stop trucks).
eng::GameObject* cone(eng::GameObject* parent, eng::Vec3 pos);
// A concrete block that costs health when the vehicle crashes into it.
eng::GameObject* obstacleBlock(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, eng::Vec3 size,
                               float yaw = 0);
// A trigger volume of `size` centred at `pos` (its bottom on the ground), for bays and zones.
eng::GameObject* triggerZone(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, eng::Vec3 size,
                             float yaw = 0);
// A zone across a road that runs along z, `width` wide, that shows the warning panel each time
// the vehicle drives in ("WarningZone", with its WarningScript), hazard boards either side.
eng::GameObject* warningZone(eng::GameObject* parent, eng::Vec3 pos, float width);
// The names of a bay's standing pieces: the gantry over its mouth and the board across its end.
inline constexpr const char *kBayMouthName = "BayMouth", *kBayEndName = "BayEnd";
// A marked parking bay `size` across and along, turned `yaw`: the vehicle goes in moving along the
// bay's forward (nose first or backing), so its mouth is at the back, left open with chevrons
// pointing in, and its front end is closed by a stop line and a striped kerb. A trigger volume the
// sensors must both be in, and over the markings the glow of its BaySignal, lit amber with one end
// in and green when parked. Over the mouth a gantry with a green arrow board faces the way in, and
// across the closed end a striped board turns a red no-way-in disc to the outside.
eng::GameObject* parkingBay(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, eng::Vec2 size,
                            float yaw = 0);
// A tree `height` tall standing at `pos`: a trunk under layered crowns, a broad leafy one or, for
// odd `variant`s, a fir of narrowing tiers; two shades of green so a row of them reads from afar.
eng::GameObject* tree(eng::GameObject* parent, eng::Vec3 pos, float height, int variant = 0);
// A street lamp standing at `pos`, its arm reaching over the road along `yaw`, its head glowing.
eng::GameObject* streetLamp(eng::GameObject* parent, eng::Vec3 pos, float yaw);
// A pool of light on the ground, in `parent`'s frame at `local`, `size` across: a soft disc, unlit
// and see-through, that shows where a lamp or a pair of headlights shines at night.
eng::GameObject* lightPool(eng::GameObject* parent, eng::Vec3 local, eng::Vec2 size, eng::Color c);
// A simple building or shed.
eng::GameObject* shed(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, eng::Vec3 size,
                      eng::Color wall, float yaw = 0);

}  // namespace prefab
