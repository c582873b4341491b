#include "src/scenes/prefabs/road_signs.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "src/scenes/prefabs/props.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {

constexpr float kPaintLift = 0.045f;  // over the road surface and its markings

// A part of `o` in a plain colour at a point of o's own frame, turned `yaw` against it.
GameObject* part(GameObject* o, const char* name, Primitive p, Vec3 local, Vec3 size, Color c, float yaw = 0) {
  return prefab::part(o, name, p, local, size, paint(c), {0, yaw, 0});
}

GameObject* placed(GameObject* parent, const char* name, Vec3 pos, float yaw) {
  GameObject* o = GameObject::create(name, parent);
  o->transform().setPosition(pos);
  o->transform().setLocalEulerAngles({0, yaw, 0});
  return o;
}

}  // namespace

GameObject* roadArrow(GameObject* parent, Vec3 pos, float yaw, Lane lane) {
  GameObject* o = placed(parent, "RoadArrow", {pos.x, kPaintLift, pos.z}, yaw);
  o->transform().setLocalScale({1.5f, 1, 1.8f});  // long, as road paint is, to read from afar
  const Color white = Color::hex(0xf2f2ee);
  part(o, "Shaft", Primitive::Plane, {0, 0, -1.0f}, {0.45f, 1, 3.0f}, white);
  if (lane == Lane::Straight) {
    part(o, "HeadLeft", Primitive::Plane, {-0.42f, 0, 0.75f}, {0.4f, 1, 1.5f}, white, 40);
    part(o, "HeadRight", Primitive::Plane, {0.42f, 0, 0.75f}, {0.4f, 1, 1.5f}, white, -40);
    return o;
  }
  // A bent arrow: up the lane, then across to the side it turns to, with the head there.
  float side = lane == Lane::Right ? 1.0f : -1.0f;
  part(o, "Bend", Primitive::Plane, {side * 0.76f, 0, 0.32f}, {1.95f, 1, 0.45f}, white);
  part(o, "HeadFore", Primitive::Plane, {side * 1.55f, 0, 0.61f}, {0.4f, 1, 0.95f}, white, -side * 50);
  part(o, "HeadAft", Primitive::Plane, {side * 1.55f, 0, 0.03f}, {0.4f, 1, 0.95f}, white, side * 50);
  return o;
}

GameObject* chevronBoard(GameObject* parent, Vec3 pos, float yaw, bool pointsRight) {
  GameObject* o = placed(parent, "ChevronBoard", {pos.x, 0, pos.z}, yaw);
  const Color post = Color::hex(0x5b6470), board = Color::hex(0xffcc1a), ink = Color::hex(0x1d2026);
  for (float x : {-1.3f, 1.3f}) part(o, "Post", Primitive::Cylinder, {x, 0.9f, 0}, {0.12f, 1.8f, 0.12f}, post);
  part(o, "Board", Primitive::Box, {0, 1.85f, 0}, {3.4f, 0.9f, 0.08f}, board);
  // Three chevrons on the front face, each two bars meeting at the point it shows.
  float dir = pointsRight ? -1.0f : 1.0f;  // the board's front looks along +Z: its right is -X
  for (int i = 0; i < 3; ++i) {
    float x = (float(i) - 1) * 1.0f;
    part(o, "ChevronUp", Primitive::Box, {x, 2.03f, 0.05f}, {0.16f, 0.46f, 0.02f}, ink, 0)
        ->transform()
        .setLocalEulerAngles({0, 0, dir * 40});
    part(o, "ChevronDown", Primitive::Box, {x, 1.67f, 0.05f}, {0.16f, 0.46f, 0.02f}, ink, 0)
        ->transform()
        .setLocalEulerAngles({0, 0, -dir * 40});
  }
  return o;
}

namespace {

const Color kSignBlue = Color::hex(0x1f5fbf), kSignWhite = Color::hex(0xf4f4f0), kPost = Color::hex(0x5b6470);

// A board `size` wide and tall whose centre stands `height` up on one post (or two).
GameObject* board(GameObject* parent, const char* name, Vec3 pos, float yaw, eng::Vec2 size, float height, Color face,
                  bool twoPosts) {
  GameObject* o = placed(parent, name, {pos.x, 0, pos.z}, yaw);
  const float apart = twoPosts ? size.x * 0.38f : 0;
  for (float x : {-apart, apart})
    part(o, "Post", Primitive::Cylinder, {x, height / 2, -0.06f}, {0.12f, height, 0.12f}, kPost);
  part(o, "Board", Primitive::Box, {0, height, 0}, {size.x, size.y, 0.08f}, face);
  return o;
}

}  // namespace

GameObject* turnAheadSign(GameObject* parent, Vec3 pos, float yaw, bool right) {
  GameObject* o = board(parent, "TurnAheadSign", pos, yaw, {2.2f, 2.2f}, 2.6f, kSignBlue, false);
  // Seen from the front (looking along -yaw) the board's right is its -X.
  float side = right ? -1.0f : 1.0f;
  part(o, "ArrowStem", Primitive::Box, {side * -0.35f, 2.3f, 0.05f}, {0.26f, 1.1f, 0.02f}, kSignWhite);
  part(o, "ArrowBend", Primitive::Box, {side * 0.05f, 2.85f, 0.05f}, {1.0f, 0.26f, 0.02f}, kSignWhite);
  part(o, "ArrowHeadUp", Primitive::Box, {side * 0.5f, 3.0f, 0.05f}, {0.22f, 0.6f, 0.02f}, kSignWhite)
      ->transform()
      .setLocalEulerAngles({0, 0, side * 45});
  part(o, "ArrowHeadDown", Primitive::Box, {side * 0.5f, 2.7f, 0.05f}, {0.22f, 0.6f, 0.02f}, kSignWhite)
      ->transform()
      .setLocalEulerAngles({0, 0, -side * 45});
  return o;
}

GameObject* parkSign(GameObject* parent, Vec3 pos, float yaw) {
  GameObject* o = board(parent, "ParkSign", pos, yaw, {2.4f, 2.6f}, 3.0f, kSignBlue, true);
  // The letter: a stem on the left (seen from the front, +X) and a bowl at its top right.
  part(o, "PStem", Primitive::Box, {0.4f, 3.0f, 0.05f}, {0.32f, 1.9f, 0.02f}, kSignWhite);
  part(o, "PTop", Primitive::Box, {0.0f, 3.8f, 0.05f}, {1.0f, 0.3f, 0.02f}, kSignWhite);
  part(o, "PMiddle", Primitive::Box, {0.0f, 3.05f, 0.05f}, {1.0f, 0.3f, 0.02f}, kSignWhite);
  part(o, "PBowl", Primitive::Box, {-0.45f, 3.42f, 0.05f}, {0.3f, 1.05f, 0.02f}, kSignWhite);
  return o;
}

GameObject* stopLine(GameObject* parent, Vec3 pos, float yaw, float width) {
  GameObject* o = placed(parent, "StopLine", {pos.x, kPaintLift, pos.z}, yaw);
  part(o, "Line", Primitive::Plane, {}, {width, 1, 0.6f}, Color::hex(0xf2f2ee));
  return o;
}

GameObject* slowBars(GameObject* parent, Vec3 pos, float yaw, float width, int bars, float gap) {
  GameObject* o = placed(parent, "SlowBars", {pos.x, kPaintLift, pos.z}, yaw);
  for (int i = 0; i < bars; ++i)
    part(o, "Bar", Primitive::Plane, {0, 0, -float(i) * gap}, {width * 0.9f, 1, 0.5f}, Color::hex(0xf2c21a));
  return o;
}

}  // namespace prefab
