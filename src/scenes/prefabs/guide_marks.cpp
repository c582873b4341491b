#include "src/scenes/prefabs/guide_marks.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/scenes/prefabs/props.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;

namespace {

std::shared_ptr<eng::Material> glow(Color c, bool seeThrough) {
  auto m = eng::makeMaterial(c);
  m->unlit = true;
  m->transparent = seeThrough;
  return m;
}

// A part that lights the way: never shadows the truck under it.
GameObject* mark(GameObject* parent, const char* name, Primitive p, eng::Vec3 pos, eng::Vec3 size,
                 std::shared_ptr<eng::Material> m, float yaw = 0) {
  GameObject* o = shape(parent, name, p, pos, size, std::move(m), {0, yaw, 0});
  o->getComponent<eng::MeshRenderer>()->castShadows = false;
  return o;
}

// Thins the beacon as the vehicle comes up to it: from afar it shows where the goal is, close by
// the goal is in plain sight and its lines have to read through it. The ring on the ground goes
// first, the column keeps a trace so the goal is still found after a turn.
class BeaconFade : public eng::Behaviour {
 public:
  static constexpr float kNear = 9, kFar = 30;  // metres: faint inside, full beyond
  std::vector<std::pair<eng::MeshRenderer*, float>> columns, rings;  // with their full alpha

  void LateUpdate() override {
    eng::VehicleController* v = eng::VehicleController::current();
    float d = v ? (v->transform().position() - transform().position()).length() : kFar;
    float k = std::clamp((d - kNear) / (kFar - kNear), 0.0f, 1.0f);
    for (auto [r, a] : columns) r->material().color.a = a * (0.3f + 0.7f * k);
    for (auto [r, a] : rings) r->material().color.a = a * k;
  }
};

}  // namespace

GameObject* guideArrow(GameObject* parent) {
  GameObject* arrow = GameObject::create("GuideArrow", parent);
  // Green reads against the yellow machines, the brown site and the grey roads alike. Two arms
  // meet at the tip 1.3 m ahead; a shaft runs back from them; a dark rim a little behind the face
  // outlines them.
  auto face = glow(Color::hex(0x35e05a), false);
  auto rim = glow(Color::hex(0x0f5c22), false);
  mark(arrow, "Shaft", Primitive::Box, {0, 0, -0.4f}, {0.7f, 0.06f, 2.0f}, face);
  mark(arrow, "ArmLeft", Primitive::Box, {-0.636f, 0, 0.664f}, {0.62f, 0.06f, 1.8f}, face, 45);
  mark(arrow, "ArmRight", Primitive::Box, {0.636f, 0, 0.664f}, {0.62f, 0.06f, 1.8f}, face, -45);
  mark(arrow, "ShaftRim", Primitive::Box, {0, -0.02f, -0.42f}, {0.95f, 0.04f, 2.22f}, rim);
  mark(arrow, "ArmLeftRim", Primitive::Box, {-0.636f, -0.02f, 0.664f}, {0.87f, 0.04f, 2.04f}, rim, 45);
  mark(arrow, "ArmRightRim", Primitive::Box, {0.636f, -0.02f, 0.664f}, {0.87f, 0.04f, 2.04f}, rim, -45);
  arrow->transform().setLocalScale({0.72f, 1, 0.72f});
  return arrow;
}

GameObject* goalBeacon(GameObject* parent) {
  GameObject* beacon = GameObject::create("GoalBeacon", parent);
  auto* fade = beacon->addComponent<BeaconFade>();
  auto add = [](auto& list, GameObject* o) {
    auto* r = o->getComponent<eng::MeshRenderer>();
    list.emplace_back(r, r->material().color.a);
  };
  add(fade->columns, mark(beacon, "Column", Primitive::Cylinder, {0, 20, 0}, {2.4f, 40, 2.4f},
                          glow(Color::hex(0xffd21f, 0.3f), true)));
  add(fade->columns, mark(beacon, "Core", Primitive::Cylinder, {0, 20, 0}, {0.5f, 40, 0.5f},
                          glow(Color::hex(0xfff3b0, 0.45f), true)));
  add(fade->rings, mark(beacon, "Ring", Primitive::Cylinder, {0, 0.06f, 0}, {7, 0.04f, 7},
                        glow(Color::hex(0xffd21f, 0.35f), true)));
  return beacon;
}

}  // namespace prefab
