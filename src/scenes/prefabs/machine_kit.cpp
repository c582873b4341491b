#include "src/scenes/prefabs/machine_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/machine_trail.h"
#include "src/scenes/prefabs/vehicles.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

std::shared_ptr<eng::Material> glossy(Color c, float specular) {
  auto m = eng::makeMaterial(c);
  m->specular = specular;
  return m;
}

std::shared_ptr<eng::Material> glass() { return glossy(Color::hex(0x2a3b4c), 0.9f); }

std::shared_ptr<eng::Material> lamp(Color c) {
  auto m = eng::makeMaterial(c);
  m->unlit = true;
  return m;
}

GameObject* pivot(GameObject* parent, const std::string& name, Vec3 local, Vec3 euler) {
  GameObject* o = GameObject::create(name, parent);
  o->transform().setLocalPosition(local);
  o->transform().setLocalEulerAngles(euler);
  return o;
}

GameObject* machineBody(GameObject* parent, const std::string& name, Vec3 pos, float yaw, Vec3 hull, Vec3 hullCentre) {
  GameObject* o = GameObject::create(name, parent);
  o->setTag("Player");
  o->transform().setPosition(pos);
  o->transform().setLocalEulerAngles({0, yaw, 0});
  o->addComponent<eng::Rigidbody>();
  auto* c = o->addComponent<eng::BoxCollider>();
  c->setSize(hull);
  c->setCenter(hullCentre);
  o->addComponent<eng::MachineTrail>();  // dust, exhaust, skid marks and hits: looks only
  return o;
}

GameObject* tyreMesh(GameObject* wheel, float radius, float width, Color tyre) {
  GameObject* t = part(wheel, "Tyre", Primitive::Cylinder, {}, {radius * 2, width, radius * 2}, eng::makeMaterial(tyre),
                       {0, 0, 90});
  // Rim and hub are sized in shares of the tyre. This one spans -0.50 to 0.54 of the width, so it
  // stands proud on one face only.
  part(t, "Rim", Primitive::Cylinder, {0, 0.02f, 0}, {0.62f, 1.04f, 0.62f}, glossy(Color::hex(0x9ea4aa), 0.7f));
  part(t, "Hub", Primitive::Cylinder, {0, 0.03f, 0}, {0.22f, 1.08f, 0.22f}, eng::makeMaterial(Color::hex(0x45494e)));
  return t;
}

// A side mirror on an arm, `side` -1 left or 1 right, its glass facing back.
void mirror(GameObject* body, float side, Vec3 at, const std::shared_ptr<eng::Material>& dark) {
  part(body, "MirrorArm", Primitive::Box, at + Vec3{-side * 0.18f, 0.1f, 0}, {0.36f, 0.05f, 0.05f}, dark);
  part(body, "Mirror", Primitive::RoundedBox, at, {0.08f, 0.42f, 0.24f}, dark);
  part(body, "MirrorGlass", Primitive::Box, at + Vec3{0, 0, -0.125f}, {0.06f, 0.34f, 0.02f}, glass());
}

// Mud thrown up by the wheels: flat brown splashes on the lower bodywork, `x` across, each patch
// its height, how high and how far along.
void mud(GameObject* body, float x, std::initializer_list<Vec3> patches) {
  auto m = glossy(Color::hex(0x6b5236), 0.05f);
  for (Vec3 p : patches) part(body, "Mud", Primitive::Sphere, {x, p.y, p.z}, {0.03f, p.x, p.x * 4}, m);
}

GameObject* earthHeap(GameObject* parent, const std::string& name, Vec3 local, Vec3 size,
                      const std::shared_ptr<eng::Material>& material) {
  GameObject* h = pivot(parent, name, local);
  // A flat base with two peaks off its middle, so that its top is lumpy and not a dome.
  part(h, "Mound", Primitive::Sphere, {0, -size.y * 0.12f, 0}, {size.x, size.y * 0.72f, size.z}, material, {0, 8, 0});
  part(h, "Peak", Primitive::Sphere, {size.x * 0.14f, size.y * 0.1f, -size.z * 0.16f},
       {size.x * 0.55f, size.y * 0.85f, size.z * 0.42f}, material, {4, -20, 6});
  part(h, "Peak", Primitive::Sphere, {-size.x * 0.16f, size.y * 0.04f, size.z * 0.22f},
       {size.x * 0.5f, size.y * 0.7f, size.z * 0.38f}, material, {-6, 35, -4});
  // Clods lying loose on the slopes, each a squashed sphere turned its own way.
  const Vec3 lumps[] = {{-0.3f, 0.3f, 0.28f}, {0.28f, 0.26f, 0.3f}, {-0.2f, 0.34f, -0.3f}, {0.05f, 0.44f, 0.05f},
                        {0.34f, 0.22f, -0.22f}};
  for (int i = 0; i < 5; ++i) {
    float s = std::min(size.x, size.z) * (0.13f + 0.03f * float(i % 3));
    part(h, "Lump", Primitive::Sphere, {lumps[i].x * size.x, lumps[i].y * size.y, lumps[i].z * size.z},
         {s, s * 0.7f, s * 1.1f}, material, {float(i) * 23, float(i) * 67, float(i) * 11});
  }
  return h;
}

void tyreTreads(GameObject* tyre, int lugs, Color c) {
  auto rubber = eng::makeMaterial(c);
  for (int i = 0; i < lugs; ++i) {
    float a = 360.0f * float(i) / float(lugs), r = a * eng::kDeg2Rad;
    // In the tyre's unit space: across the tread, most of the width, a little proud of the rubber.
    GameObject* lug = part(tyre, "Lug", Primitive::Box, {0.5f * std::sin(r), 0, 0.5f * std::cos(r)},
                           {0.11f, 0.86f, 0.07f}, rubber, {0, a, 0});
    lug->getComponent<eng::MeshRenderer>()->detail = true;
  }
}

eng::WheelCollider* machineWheel(GameObject* body, const std::string& name, Vec3 local, float radius, float width,
                                 Color tyre, bool treaded) {
  GameObject* w = pivot(body, name, local);
  auto* wc = w->addComponent<eng::WheelCollider>();
  wc->radius = radius;
  GameObject* pose = GameObject::create(name + "Mesh", body);
  pose->addComponent<WheelVisual>()->wheel = wc;
  GameObject* t = tyreMesh(pose, radius, width, tyre);
  if (treaded) tyreTreads(t, radius < 0.5f ? 10 : 12, Color::hex(0x262626));
  return wc;
}

void parkingSensors(GameObject* body, float halfSpan, float height) {
  for (auto [tag, z] : {std::pair{"Front", halfSpan}, std::pair{"Back", -halfSpan}}) {
    GameObject* s = pivot(body, tag, {0, height, z});
    s->setTag(tag);
    auto* c = s->addComponent<eng::BoxCollider>();
    c->setSize({0.5f, 0.5f, 0.5f});
    // A trigger reports overlaps without pushing against what it touches.
    c->setTrigger(true);
  }
}

}  // namespace prefab
