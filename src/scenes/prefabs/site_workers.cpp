/*
 * Builds a walking worker from jointed limbs, a body and a looping walk animation. Each limb hangs
 * from a named pivot, and the walk clip turns those pivots by the same names, so renaming a joint
 * on one side alone stops that limb from swinging. A separate movement component carries the whole
 * figure between two marker objects, independently of the limb animation.
 */
#include "src/scenes/prefabs/site_workers.h"

#include "engine/anim/animation.h"
#include "engine/render/material.h"
#include "src/machines/walking_figure.h"
#include "src/scenes/prefabs/machine_kit.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {

constexpr float kSwing = 28;  // degrees a leg swings either way

// A limb hanging from a joint at `joint`: the joint is the pivot the walk swings.
GameObject* limb(GameObject* figure, const std::string& name, Vec3 joint, Vec3 size, std::shared_ptr<eng::Material> m,
                 std::shared_ptr<eng::Material> end, float endHeight) {
  // The mesh hangs half its length below the joint, so turning the joint swings it from its top
  // end. The end piece finishes level with the limb's tip: a hip at 0.92 with a 0.9 leg puts the
  // sole at 0.02.
  GameObject* j = pivot(figure, name, joint);
  part(j, name + "Mesh", Primitive::RoundedBox, {0, -size.y / 2, 0}, size, std::move(m));
  part(j, name + "End", Primitive::RoundedBox, {0, -size.y + endHeight / 2, 0.04f}, {size.x * 1.1f, endHeight, size.z * 1.4f},
       std::move(end));
  return j;
}

// Legs and arms swinging in turn, each the opposite of its partner.
void walkCycle(GameObject* figure) {
  // Keys fall at quarters of the stride, 0, 0.225, 0.45, 0.675 and 0.9 s. The last pose equals the
  // first, so the loop has no jump.
  auto* player = figure->addComponent<eng::AnimationPlayer>();
  player->clip.loop = true;
  const float t = kStrideSeconds;
  auto swing = [&](const char* path, float sign, float amount) {
    player->clip.curves.push_back({path, eng::TransformCurve::Rotation,
                                   {{0, {0, 0, 0}}, {t / 4, {sign * amount, 0, 0}}, {t / 2, {0, 0, 0}},
                                    {3 * t / 4, {-sign * amount, 0, 0}}, {t, {0, 0, 0}}}});
  };
  swing("HipL", 1, kSwing);
  swing("HipR", -1, kSwing);
  // Each arm takes the opposite sign to the leg on its side and swings 0.8 as far, 22.4 degrees.
  swing("ShoulderL", -1, kSwing * 0.8f);
  swing("ShoulderR", 1, kSwing * 0.8f);
}

}  // namespace

GameObject* siteWorker(GameObject* parent, const std::string& name, Vec3 pointA, Vec3 pointB, float speed, Color vest) {
  // The end points belong to `parent` and not to the figure, which would otherwise drag them along
  // as it walks.
  GameObject* a = GameObject::create(name + "PointA", parent);
  a->transform().setPosition(pointA);
  GameObject* b = GameObject::create(name + "PointB", parent);
  b->transform().setPosition(pointB);

  GameObject* figure = GameObject::create(name, parent);
  figure->transform().setPosition(pointA);
  auto trousers = eng::makeMaterial(Color::hex(0x2e3b52)), boots = eng::makeMaterial(Color::hex(0x3a2a1e));
  auto skin = eng::makeMaterial(Color::hex(0xc99a74)), vestPaint = glossy(vest, 0.3f);
  for (float side : {-1.0f, 1.0f}) {
    limb(figure, side < 0 ? "HipL" : "HipR", {side * 0.12f, 0.92f, 0}, {0.17f, 0.9f, 0.2f}, trousers, boots, 0.14f);
    limb(figure, side < 0 ? "ShoulderL" : "ShoulderR", {side * 0.3f, 1.45f, 0}, {0.12f, 0.62f, 0.13f}, vestPaint, skin,
         0.12f);
  }
  part(figure, "Torso", Primitive::RoundedBox, {0, 1.2f, 0}, {0.46f, 0.58f, 0.26f}, vestPaint);
  for (float y : {1.08f, 1.28f})
    part(figure, "Reflector", Primitive::Box, {0, y, 0}, {0.47f, 0.05f, 0.27f}, lamp(Color::hex(0xdfe4e8)));
  part(figure, "Head", Primitive::Sphere, {0, 1.62f, 0}, {0.24f, 0.26f, 0.24f}, skin);
  part(figure, "HardHat", Primitive::Sphere, {0, 1.71f, 0}, {0.28f, 0.18f, 0.3f}, glossy(Color::hex(0xffd21a), 0.6f));
  part(figure, "Brim", Primitive::Cylinder, {0, 1.67f, 0.03f}, {0.34f, 0.025f, 0.36f}, glossy(Color::hex(0xffd21a), 0.6f));
  walkCycle(figure);

  auto* walk = figure->addComponent<CharecetrMovement0to180>();
  // Speed does not alter the clip: at 1.5 m/s one 0.9 s stride covers 1.35 m, and a faster walk
  // covers more ground with the same leg swing.
  walk->speed = speed;
  walk->pointA = a;
  walk->pointB = b;
  return figure;
}

}  // namespace prefab
