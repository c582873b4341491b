// Building blocks of the site's machines and cars: parts placed in a body's local space, paint,
// glass and lamps, a driven body with its hull, wheels whose tyres follow their colliders, and
// the two parking sensors.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "src/scenes/prefabs/props.h"  // part(): a shape in a parent's local space

namespace eng {
struct Material;
class WheelCollider;
}  // namespace eng

namespace prefab {

// Glossy paint, dark tinted glass and lamps that glow whatever the light.
std::shared_ptr<eng::Material> glossy(eng::Color c, float specular = 0.6f);
std::shared_ptr<eng::Material> glass();
std::shared_ptr<eng::Material> lamp(eng::Color c);

// An empty object in `parent`'s local space: a hinge or pivot that moving parts hang from.
eng::GameObject* pivot(eng::GameObject* parent, const std::string& name, eng::Vec3 local, eng::Vec3 euler = {});

// A body of the player's: tagged "Player", a rigid body and one box collider for the hull.
eng::GameObject* machineBody(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, float yaw,
                             eng::Vec3 hull, eng::Vec3 hullCentre);
// A wheel collider at `local` with a tyre, rim and hub that follow it, lugs across its tread
// unless it is a smooth `treaded` false tyre (a roller's, that must not mark the fresh mat).
eng::WheelCollider* machineWheel(eng::GameObject* body, const std::string& name, eng::Vec3 local, float radius,
                                 float width, eng::Color tyre, bool treaded = true);
// The "Front" and "Back" parking sensors, `halfSpan` ahead of and behind the body's origin.
void parkingSensors(eng::GameObject* body, float halfSpan, float height);

// A tyre mesh (with its rim and hub) for a wheel object: a cylinder turned onto its side. Returns
// the tyre, whose local space is the unit cylinder along y.
eng::GameObject* tyreMesh(eng::GameObject* wheel, float radius, float width, eng::Color tyre);
// A side mirror on an arm at `at`, `side` -1 left or 1 right, its glass facing back.
void mirror(eng::GameObject* body, float side, eng::Vec3 at, const std::shared_ptr<eng::Material>& dark);
// Mud thrown up by the wheels: flat brown splashes on the lower bodywork `x` across, each patch
// its height, how high and how far along.
void mud(eng::GameObject* body, float x, std::initializer_list<eng::Vec3> patches);
// A heap of loose material: a low main mound, a lopsided shoulder and a few loose lumps, all in
// `material` (one batch), in an unscaled object at `local` so that hiding it hides the lot.
// `size` is the heap's whole width, height and length.
eng::GameObject* earthHeap(eng::GameObject* parent, const std::string& name, eng::Vec3 local, eng::Vec3 size,
                           const std::shared_ptr<eng::Material>& material);
// Tread lugs standing off the running surface of a tyre made by tyreMesh, `lugs` of them round it.
void tyreTreads(eng::GameObject* tyre, int lugs, eng::Color c);

}  // namespace prefab
