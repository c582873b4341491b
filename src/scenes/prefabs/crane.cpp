/*
 * Builds the tower crane with its lift animation, and the banksman who walks near it. The crane is
 * a chain of pivots, Slewing, Trolley, then Hook, and the lift clip addresses them by those names,
 * so the tree and the clip must agree. Cranebodyrotate has the slewing pivot first; the animation
 * player starts disabled and takes over the same pivot once it is enabled. Partway through the
 * clip an event calls LoadSwap, which hides the truck's pipes and shows the ones on the hook, so
 * no object changes parent.
 */
#include "src/scenes/prefabs/crane.h"

#include "engine/anim/animation.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/vehicle/machine_sound.h"
#include "src/level/machine_table.h"
#include "src/machines/crane_body.h"
#include "src/machines/walking_figure.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

// Registers the method under the name that the lift clip's event carries; with a different string
// the event would not find it.
LoadSwap::LoadSwap() { method("TakePipes", &LoadSwap::TakePipes); }

// Each side is checked on its own, so with `from` unset the hook's pipes still appear.
void LoadSwap::TakePipes() {
  if (from) from->setActive(false);
  if (to) to->setActive(true);
}

namespace {

constexpr float kMast = 18;       // height of the slewing ring
constexpr float kJibReach = 14;   // from the mast to the trolley at work
constexpr float kStartHeading = -40;

void mast(GameObject* c, const std::shared_ptr<eng::Material>& steel) {
  part(c, "Footing", Primitive::Box, {0, 0.4f, 0}, {3.4f, 0.8f, 3.4f}, textured(eng::TextureKind::Concrete, {1, 1}));
  // The two bits of i pick the corner: 0 is (-0.7, -0.7), 1 is (0.7, -0.7), 2 is (-0.7, 0.7) and 3
  // is (0.7, 0.7).
  for (int i = 0; i < 4; ++i) {
    float x = i % 2 ? 0.7f : -0.7f, z = i / 2 ? 0.7f : -0.7f;
    part(c, "Leg", Primitive::Box, {x, kMast / 2, z}, {0.18f, kMast, 0.18f}, steel);
  }
  // 18 / 1.6 is 11.25, cut to 11, so k runs from 1 to 10 and the braces sit from 1.6 up to 16,
  // short of the slewing ring.
  for (int k = 1; k < int(kMast / 1.6f); ++k) {
    // The tilt flips at each level for a zigzag, and opposite faces lean opposite ways. At 45
    // degrees a 1.9 brace spans about 1.34 across, enough to reach into the legs on both sides.
    float y = float(k) * 1.6f, a = k % 2 ? 45.0f : -45.0f;
    part(c, "Brace", Primitive::Box, {0, y, -0.7f}, {1.9f, 0.1f, 0.1f}, steel, {0, 0, a});
    part(c, "Brace", Primitive::Box, {0, y, 0.7f}, {1.9f, 0.1f, 0.1f}, steel, {0, 0, -a});
    part(c, "Brace", Primitive::Box, {-0.7f, y, 0}, {0.1f, 0.1f, 1.9f}, steel, {a, 0, 0});
    part(c, "Brace", Primitive::Box, {0.7f, y, 0}, {0.1f, 0.1f, 1.9f}, steel, {-a, 0, 0});
  }
}

// The slewing part: cab, jib, counter-jib with its ballast, the tower peak and its ties.
GameObject* slewing(GameObject* c, const std::shared_ptr<eng::Material>& steel) {
  // Everything under this pivot is measured from the ring, so the jib at y 1 is 19 over the
  // crane's base. The jib runs out to z 19, beyond the trolley's 14.
  GameObject* top = pivot(c, "Slewing", {0, kMast, 0}, {0, kStartHeading, 0});
  part(top, "Ring", Primitive::Cylinder, {0, 0.2f, 0}, {2.0f, 0.4f, 2.0f}, glossy(Color::hex(0x2a2e35), 0.2f));
  part(top, "Cab", Primitive::RoundedBox, {1.25f, 0.3f, 0.9f}, {1.3f, 1.5f, 1.5f}, glossy(Color::hex(0xf2f2ee), 0.4f));
  part(top, "CabGlass", Primitive::Box, {1.25f, 0.45f, 1.66f}, {1.1f, 0.9f, 0.04f}, glass());
  part(top, "Jib", Primitive::Box, {0, 1.0f, 9.5f}, {1.0f, 0.8f, 19}, steel);
  part(top, "JibChord", Primitive::Box, {0, 1.45f, 9.5f}, {0.12f, 0.12f, 19}, steel);
  part(top, "CounterJib", Primitive::Box, {0, 1.0f, -4}, {1.0f, 0.6f, 8}, steel);
  part(top, "Ballast", Primitive::Box, {0, 0.5f, -7.2f}, {1.8f, 1.6f, 1.4f}, textured(eng::TextureKind::Concrete, {1, 1}));
  part(top, "Peak", Primitive::Box, {0, 3.2f, 0}, {0.6f, 4.4f, 0.6f}, steel);
  part(top, "Tie", Primitive::Box, {0, 3.0f, 6.5f}, {0.07f, 0.07f, 13.6f}, glossy(Color::hex(0x9aa1a9), 0.8f),
       {-16, 0, 0});
  part(top, "BackTie", Primitive::Box, {0, 3.0f, -3.7f}, {0.07f, 0.07f, 8.0f}, glossy(Color::hex(0x9aa1a9), 0.8f),
       {25, 0, 0});
  part(top, "TipLamp", Primitive::Box, {0, 1.5f, 19}, {0.3f, 0.3f, 0.3f}, lamp(Color::hex(0xff3b30)));
  return top;
}

// Keys of one property over the lift's five seconds.
eng::TransformCurve curve(std::string path, eng::TransformCurve::Property p, std::vector<eng::Keyframe> keys) {
  return {std::move(path), p, std::move(keys)};
}

// The lift: the hook drops onto the load, takes it up, and the jib swings it round to the stack.
eng::AnimationClip lift(float hookLow) {
  using P = eng::TransformCurve;
  // Hook heights are measured from the trolley and are negative downwards. `rest` matches the
  // height at which towerCrane hangs the hook, so the first key causes no jump.
  const float rest = -4, up = hookLow + 5;  // the pipes swing round low enough to watch
  auto hook = [](float y) { return Vec3{0, y, 0}; };
  // The cable hangs from the trolley at 0 down to the hook at y, so its centre is y / 2 and its
  // length -y. At -4 that gives -2 and 4, the size it is built with.
  auto cable = [](float y) { return Vec3{0, y / 2, 0}; };
  auto cableSize = [](float y) { return Vec3{0.06f, -y, 0.06f}; };
  std::vector<float> t = {0, 1.3f, 1.7f, 3.0f, 5.0f};
  std::vector<float> y = {rest, hookLow, hookLow, up, up - 1};
  std::vector<eng::Keyframe> hk, ck, cs;
  // One list of heights and times feeds all three curves, which keeps the cable's end on the hook.
  // Changing one curve alone would part them.
  for (size_t i = 0; i < t.size(); ++i) {
    hk.push_back({t[i], hook(y[i])});
    ck.push_back({t[i], cable(y[i])});
    cs.push_back({t[i], cableSize(y[i])});
  }
  eng::AnimationClip c;
  c.name = "Lift";
  // The first key of 30 degrees has to match the heading where Cranebodyrotate leaves the jib, or
  // it would snap round as the lift begins. The jib holds still until 2.2, half a second after the
  // hook starts up, so the pipes rise before they swing.
  c.curves = {curve("Slewing", P::Rotation, {{0, {0, 30, 0}}, {2.2f, {0, 30, 0}}, {4.6f, {0, 78, 0}}}),
              curve("Slewing/Trolley", P::Position, {{0, {0, 0.5f, kJibReach}}, {2.2f, {0, 0.5f, kJibReach}},
                                                     {4.6f, {0, 0.5f, kJibReach - 3}}}),
              curve("Slewing/Trolley/Hook", P::Position, hk), curve("Slewing/Trolley/Cable", P::Position, ck),
              curve("Slewing/Trolley/Cable", P::Scale, cs)};
  // Falls between 1.3 and 1.7, while the hook stands still at its lowest, so the swap happens with
  // both loads in the same place.
  c.events = {{1.5f, "TakePipes", ""}};
  return c;
}

}  // namespace

// Order matters here: the pivots come first, then the hook's lowest point is worked out from their
// offsets, and the clip is made from that.
TowerCrane towerCrane(GameObject* parent, const std::string& name, Vec3 pos, float loadHeight) {
  auto steel = glossy(Color::hex(0xf3b51b), 0.5f);
  TowerCrane out;
  GameObject* c = out.root = GameObject::create(name, parent);
  c->transform().setPosition(pos);
  auto* foot = c->addComponent<eng::BoxCollider>();
  // Solid from the ground to 4 up, over the footing's full width.
  foot->setSize({3.4f, 4, 3.4f});
  foot->setCenter({0, 2, 0});
  mast(c, steel);
  GameObject* top = slewing(c, steel);
  GameObject* trolley = pivot(top, "Trolley", {0, 0.5f, kJibReach});
  part(trolley, "Carriage", Primitive::Box, {0, 0, 0}, {1.1f, 0.35f, 1.1f}, glossy(Color::hex(0x2a2e35), 0.2f));
  part(trolley, "Cable", Primitive::Box, {0, -2, 0}, {0.06f, 4, 0.06f}, glossy(Color::hex(0x202226), 0.3f));
  // The hook keeps its load lined up with the truck below at the working heading.
  GameObject* hook = pivot(trolley, "Hook", {0, -4, 0}, {0, -30, 0});
  part(hook, "Block", Primitive::RoundedBox, {0, -0.3f, 0}, {0.6f, 0.7f, 0.45f}, glossy(Color::hex(0xf28c1e), 0.4f));
  // Runs along the hook's z, as the pipes do. At the working heading the jib's 30 and the hook's
  // -30 cancel, so both lie along the crane's own z.
  part(hook, "Spreader", Primitive::Box, {0, -0.75f, 0}, {0.2f, 0.15f, 5.0f}, glossy(Color::hex(0x2a2e35), 0.2f));
  GameObject* load = pivot(hook, "HookPipes", {0, -1.55f, 0});
  auto orange = glossy(Color::hex(0xd9672a), 0.45f);
  // Three pipes below and two above: x is -0.62, 0 and 0.62, then -0.31 and 0.31, so the upper row
  // rests in the gaps.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 3 - row; ++i)
      part(load, "Pipe", Primitive::Cylinder, {(float(i) - float(2 - row) / 2) * 0.62f, float(row) * 0.54f - 0.3f, 0},
           {0.6f, 6.0f, 0.6f}, orange, {90, 0, 0});
  // Hidden until TakePipes, otherwise the hook would come down already loaded.
  load->setActive(false);

  // At the working heading the hook hangs over this point; the load lies loadHeight below it.
  const float heading = Cranebodyrotate::kHeadingDegrees * eng::kDeg2Rad;
  // Heading 0 is +Z, so sine gives x and cosine z: 30 degrees puts the point about (7, 0, 12.1)
  // from the base.
  out.hookPoint = pos + Vec3{std::sin(heading) * kJibReach, 0, std::cos(heading) * kJibReach};
  // loadHeight is the centre of the lower pipe row, which hangs 1.55 + 0.3 under the hook; the
  // trolley is at kMast + 0.5. A loadHeight of 2 gives 3.85 - 18.5 = -14.65.
  float hookLow = loadHeight + 1.55f + 0.3f - (kMast + 0.5f);

  auto* player = c->addComponent<eng::AnimationPlayer>();
  player->clip = lift(hookLow);
  // The clip and Cranebodyrotate both turn `top`, so enable this after the jib has reached its
  // working heading.
  player->setEnabled(false);
  out.swap = c->addComponent<LoadSwap>();
  // `from` stays null here, since the truck's load belongs to the level.
  out.swap->to = load;
  c->addComponent<Cranebodyrotate>()->bodyrotate = top;
  // Its motor hums at idle and whines as the jib slews and the trolley and hook travel.
  auto* sound = c->addComponent<eng::MachineSound>();
  sound->tone = site_tones::crane();
  sound->joints = {top, trolley, hook};
  return out;
}

// The two ends of the beat are objects of their own beside the figure. As his children they would
// move along with him and he would never reach them.
GameObject* banksman(GameObject* parent, Vec3 a, Vec3 b) {
  GameObject* ends[2];
  for (int i = 0; i < 2; ++i) {
    ends[i] = GameObject::create(i ? "BeatEnd" : "BeatStart", parent);
    ends[i]->transform().setPosition(i ? b : a);
  }
  GameObject* w = GameObject::create("Banksman", parent);
  w->transform().setPosition(a);
  auto vest = glossy(Color::hex(0xff7a1c), 0.2f), dark = glossy(Color::hex(0x2b3340), 0.1f);
  for (float x : {-0.12f, 0.12f}) part(w, "Leg", Primitive::RoundedBox, {x, 0.45f, 0}, {0.18f, 0.9f, 0.22f}, dark);
  part(w, "Body", Primitive::RoundedBox, {0, 1.2f, 0}, {0.5f, 0.65f, 0.3f}, vest);
  // Slightly wider and deeper than the body, so the band shows on all four sides.
  part(w, "Stripe", Primitive::Box, {0, 1.22f, 0}, {0.52f, 0.07f, 0.32f}, lamp(Color::hex(0xe8e8e0)));
  for (float x : {-0.31f, 0.31f}) part(w, "Arm", Primitive::RoundedBox, {x, 1.15f, 0}, {0.13f, 0.6f, 0.16f}, vest);
  part(w, "Head", Primitive::Sphere, {0, 1.7f, 0}, {0.27f, 0.3f, 0.27f}, glossy(Color::hex(0xd9a47a), 0.1f));
  part(w, "Helmet", Primitive::Sphere, {0, 1.82f, 0}, {0.32f, 0.2f, 0.34f}, glossy(Color::hex(0xfff2a8), 0.6f));
  auto* walk = w->addComponent<CharecetrMovement0to180>();
  walk->speed = 1.3f;
  walk->pointA = ends[0];
  walk->pointB = ends[1];
  return w;
}

}  // namespace prefab
