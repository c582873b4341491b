/*
 * Builds the excavator out of primitive shapes, with its moving parts nested so that turning one
 * carries everything beyond it: upper body, boom, stick, bucket. The spots for the piles and the
 * dump point are measured, not typed in: the finished arm is posed, the bucket's place is read and
 * the joints are zeroed again. That needs the root placed and turned first, and the pose angles
 * have to match those the sequence plays. The finished joints then go to the sequence and the
 * machine's sound, while bedLoads fills the matching fields on the truck's side.
 */
#include "src/scenes/prefabs/excavator.h"

#include <array>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/machine_trail.h"
#include "src/level/machine_table.h"
#include "src/machines/excavator.h"
#include "src/machines/load_truck.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/track_shoes.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {

// The arm's geometry: lengths in metres, pitches in degrees below the joint's forward.
constexpr Vec3 kBoomPivot{0.35f, 0.9f, 1.1f};  // on the upper body
// A negative pitch points up: -58 over 3.0 m puts the knee 2.54 m above the pivot and 1.59 m ahead
// of it. Changing a length or pitch here also moves the piles and the dump point, as both are
// measured on the built arm.
constexpr float kBoomInner = 3.0f, kBoomInnerPitch = -58;  // the boom rises, then bends at a knee
constexpr float kBoomOuter = 2.7f, kBoomOuterPitch = -12;
constexpr float kStick = 3.4f, kStickPitch = 116;  // hangs back under the boom at rest
constexpr float kBucket = 1.2f, kBucketPitch = 49;  // from its pivot to the teeth

// A point `length` along the pitch `degrees` (nose down) in a joint's frame.
Vec3 along(float length, float degrees) {
  // Forward is +z and a positive pitch dips it, hence the minus on the sine. A negative length
  // runs backwards, which arm() uses to start the stick's beam 0.5 m behind its pin.
  float a = degrees * eng::kDeg2Rad;
  return {0, -std::sin(a) * length, std::cos(a) * length};
}

// One set is made for each excavator and passed by reference to the builders, so parts of the same
// paint share a material.
struct Paints {
  std::shared_ptr<eng::Material> yellow = glossy(Color::hex(0xf3b51b), 0.55f);
  std::shared_ptr<eng::Material> dark = glossy(Color::hex(0x2a2e35), 0.15f);
  std::shared_ptr<eng::Material> steel = glossy(Color::hex(0x9aa1a9), 0.8f);
  std::shared_ptr<eng::Material> black = glossy(Color::hex(0x18191c), 0.05f);
  std::shared_ptr<eng::Material> earth = textured(eng::TextureKind::Dirt, {1, 1}, Color::hex(0x8a6a48));
};

// A bar from `from` to `to` in `parent`'s frame (y-z plane), `thick` across.
GameObject* bar(GameObject* parent, const std::string& name, Primitive p, Vec3 from, Vec3 to, Vec3 thick,
                std::shared_ptr<eng::Material> m) {
  Vec3 d = to - from;
  // Undoes along(): for the inner boom d is (0, 2.54, 1.59), which gives -58 again.
  float pitch = std::atan2(-d.y, d.z) * eng::kRad2Deg;
  // thick.z lengthens the bar by half its value past each end, so bars that meet overlap: the
  // inner boom is 3.5 m long over a 3.0 m span and covers the knee by 0.25 m. With 0, as in ram(),
  // the bar ends at its points.
  return part(parent, name, p, (from + to) * 0.5f, {thick.x, thick.y, d.length() + thick.z}, std::move(m),
              {pitch, 0, 0});
}

// A hydraulic ram: a barrel and a chromed rod between two points.
void ram(GameObject* parent, Vec3 from, Vec3 to, const Paints& p) {
  // The barrel covers 55 percent of the span and the rod the rest. Both ends are fixed in the
  // parent's frame, so a ram moves with its parent but does not lengthen when a joint turns.
  Vec3 mid = from + (to - from) * 0.55f;
  GameObject* barrel = bar(parent, "RamBarrel", Primitive::Box, from, mid, {0.2f, 0.2f, 0}, p.yellow);
  barrel->getComponent<eng::MeshRenderer>()->mesh = eng::sharedPrimitive(Primitive::RoundedBox);
  bar(parent, "RamRod", Primitive::Box, mid, to, {0.09f, 0.09f, 0}, p.steel);
}

void undercarriage(GameObject* e, const Paints& p) {
  auto chain = textured(eng::TextureKind::TrackChain, {1, 5}, Color::hex(0x5a5d63));
  for (float x : {-1.3f, 1.3f}) {
    part(e, "Track", Primitive::RoundedBox, {x, 0.5f, 0}, {0.85f, 1.0f, 4.4f}, chain);
    trackShoes(e, e->getComponent<eng::Rigidbody>(), x, 1.02f, 0.98f, 4.1f, 0.9f, 15);
    // The factor 1.02 pushes the frame outwards on either side: its outer face lies at 1.746 m
    // against the track's 1.725, so it shows instead of sinking into the chain.
    part(e, "TrackFrame", Primitive::Box, {x * 1.02f, 0.5f, 0}, {0.84f, 0.42f, 3.3f}, p.yellow);
    for (float z : {-1.2f, 0.0f, 1.2f})
      part(e, "Roller", Primitive::Cylinder, {x * 1.04f, 0.3f, z}, {0.34f, 0.8f, 0.34f}, p.dark, {0, 0, 90});
  }
  part(e, "CarBody", Primitive::Box, {0, 0.65f, 0}, {1.8f, 0.5f, 2.2f}, p.dark);
  part(e, "Turntable", Primitive::Cylinder, {0, 1.1f, 0}, {2.2f, 0.3f, 2.2f}, p.black);
}

// The turning upper body: house, cab, counterweight and lamps.
GameObject* upperBody(GameObject* e, const Paints& p) {
  // Heights below count from this pivot, 1.25 m above the root: the house, centred at 0.6 and 1.2
  // high, spans 1.25 to 2.45 m.
  GameObject* body = pivot(e, "UpperBody", {0, 1.25f, 0});
  part(body, "House", Primitive::RoundedBox, {0.2f, 0.6f, -0.55f}, {2.7f, 1.2f, 2.9f}, p.yellow);
  part(body, "Counterweight", Primitive::RoundedBox, {0.2f, 0.55f, -2.05f}, {2.7f, 1.1f, 0.7f}, p.dark);
  part(body, "Grille", Primitive::Box, {1.56f, 0.75f, -1.0f}, {0.03f, 0.5f, 1.2f}, p.black);
  part(body, "Stack", Primitive::Cylinder, {0.9f, 1.55f, -1.2f}, {0.16f, 0.7f, 0.16f}, p.steel);
  GameObject* cab = part(body, "Cab", Primitive::RoundedBox, {-0.7f, 1.85f, 0.35f}, {1.1f, 1.5f, 1.5f}, p.yellow);
  (void)cab;
  // The panes stand slightly proud of the cab so the faces do not flicker: the cab's front is at z
  // 1.10, the glass reaches 1.13.
  part(body, "CabFront", Primitive::Box, {-0.7f, 2.0f, 1.11f}, {0.9f, 1.05f, 0.04f}, glass());
  part(body, "CabSide", Primitive::Box, {-1.26f, 2.0f, 0.35f}, {0.04f, 0.9f, 1.2f}, glass());
  part(body, "CabSideR", Primitive::Box, {-0.14f, 2.05f, 0.55f}, {0.04f, 0.8f, 0.8f}, glass());
  part(body, "Roof", Primitive::Box, {-0.7f, 2.62f, 0.35f}, {1.16f, 0.06f, 1.56f}, p.dark);
  part(body, "WorkLamp", Primitive::Box, {-0.4f, 2.7f, 1.05f}, {0.3f, 0.14f, 0.1f}, lamp(Color::hex(0xfff1c4)));
  part(body, "Beacon", Primitive::Cylinder, {-0.95f, 2.74f, 0}, {0.2f, 0.18f, 0.2f}, lamp(Color::hex(0xff8a00)));
  part(body, "Rail", Primitive::Box, {1.45f, 1.45f, -0.55f}, {0.05f, 0.05f, 2.4f}, p.dark);
  return body;
}

struct Arm {
  GameObject *boom, *stick, *bucket;
  GameObject* teeth;  // the bucket's cutting edge
  std::array<GameObject*, 3> loads;
};

// Joints are created without rotation, the resting shape being held in the offsets from along().
// Zero angles therefore mean the rest pose, which reach() relies on when it resets them.
Arm arm(GameObject* body, const Paints& p) {
  Arm a{};
  a.boom = pivot(body, "Boom", kBoomPivot);
  Vec3 knee = along(kBoomInner, kBoomInnerPitch);
  Vec3 tip = knee + along(kBoomOuter, kBoomOuterPitch);
  bar(a.boom, "BoomInner", Primitive::RoundedBox, {}, knee, {0.5f, 0.62f, 0.5f}, p.yellow);
  bar(a.boom, "BoomOuter", Primitive::RoundedBox, knee, tip, {0.46f, 0.55f, 0.4f}, p.yellow);
  part(a.boom, "BoomFoot", Primitive::Cylinder, {}, {0.6f, 0.7f, 0.6f}, p.dark, {0, 0, 90});
  ram(a.boom, {0, -0.5f, 0.5f}, knee + Vec3{0, -0.35f, -0.2f}, p);
  ram(a.boom, knee + Vec3{0, 0.35f, 0}, tip + Vec3{0, 0.55f, -0.55f}, p);

  a.stick = pivot(a.boom, "Stick", tip);
  Vec3 end = along(kStick, kStickPitch);
  bar(a.stick, "StickBeam", Primitive::RoundedBox, along(-0.5f, kStickPitch), end, {0.4f, 0.45f, 0.2f}, p.yellow);
  part(a.stick, "StickPin", Primitive::Cylinder, {}, {0.4f, 0.6f, 0.4f}, p.steel, {0, 0, 90});

  a.bucket = pivot(a.stick, "Bucket", end);
  // The bucket's resting tilt sits on this inner pivot, leaving the joint itself at zero. Inside
  // the shell +z runs from the hinge to the teeth.
  GameObject* shell = pivot(a.bucket, "Shell", {}, {kBucketPitch, 0, 0});
  part(shell, "Back", Primitive::RoundedBox, {0, -0.3f, kBucket * 0.5f}, {1.0f, 0.12f, kBucket}, p.dark);
  part(shell, "Heel", Primitive::Cylinder, {0, -0.08f, 0.12f}, {0.5f, 1.0f, 0.5f}, p.dark, {0, 0, 90});
  for (float x : {-0.48f, 0.48f})
    part(shell, "Cheek", Primitive::Box, {x, -0.02f, kBucket * 0.55f}, {0.06f, 0.6f, kBucket * 0.9f}, p.dark);
  a.teeth = pivot(shell, "Teeth", {0, -0.2f, kBucket});
  for (int i = 0; i < 4; ++i)
    part(a.teeth, "Tooth", Primitive::Wedge, {-0.36f + float(i) * 0.24f, 0, 0.08f}, {0.12f, 0.1f, 0.22f}, p.steel);
  // The three mounds share one spot and size in the shell, one for each scoop of the sequence.
  for (int i = 0; i < 3; ++i) {
    a.loads[size_t(i)] = part(shell, "BucketLoad" + std::to_string(i + 1), Primitive::Sphere, {0, 0.02f, kBucket * 0.5f},
                              {0.85f, 0.5f, 0.95f}, p.earth);
  }
  return a;
}

// Where `marker` is with the joints at a pose (degrees), on the ground (world).
Vec3 reach(const Arm& a, GameObject* body, GameObject* marker, float boom, float stick, float bucket, float turn) {
  // Poses the real joints, so the root must already stand in its final place. With the root at the
  // origin, boom 21 and the rest 0 bring the teeth to 0.02 m above the ground, 3.90 m ahead.
  body->transform().setLocalEulerAngles({0, turn, 0});
  a.boom->transform().setLocalEulerAngles({boom, 0, 0});
  a.stick->transform().setLocalEulerAngles({stick, 0, 0});
  a.bucket->transform().setLocalEulerAngles({bucket, 0, 0});
  Vec3 p = marker->transform().position();
  for (GameObject* o : {body, a.boom, a.stick, a.bucket}) o->transform().setLocalEulerAngles({});
  // The height is dropped and the result lies at world y 0, so the machine is expected to stand on
  // ground at that level.
  return {p.x, 0, p.z};
}

GameObject* pile(GameObject* parent, int n, Vec3 at, const Paints& p) {
  GameObject* o = GameObject::create("ground_pile " + std::to_string(n), parent);
  // The pile hangs from the level's object, not from the crane, so it stays put when the house
  // turns. The point from reach() is in world space, hence the world setter.
  o->transform().setPosition(at);
  earthHeap(o, "Heap", {0, 0, 0}, {2.1f, 1.7f, 2.0f}, p.earth);
  part(o, "Crumbs", Primitive::Sphere, {0.6f, 0, 0.5f}, {1.0f, 0.7f, 1.1f}, p.earth);
  return o;
}

}  // namespace

Excavator excavator(GameObject* parent, Vec3 pos, float yaw) {
  Paints p;
  Excavator out;
  GameObject* e = out.root = GameObject::create("Crane", parent);
  e->transform().setPosition(pos);
  e->transform().setLocalEulerAngles({0, yaw, 0});
  auto* hull = e->addComponent<eng::BoxCollider>();
  hull->setSize({3.4f, 2.6f, 4.6f});
  hull->setCenter({0, 1.3f, 0});
  undercarriage(e, p);
  GameObject* body = upperBody(e, p);
  body->addComponent<eng::MachineTrail>();  // its stack smokes as it idles, turning with the house
  Arm a = arm(body, p);

  // The piles lie where the scooping poses of the sequence put the bucket's teeth; the dust
  // rises where the dumping pose holds it.
  const Vec3 piles[] = {reach(a, body, a.teeth, 21, 0, 0, 0), reach(a, body, a.teeth, 12, -20.1f, 0, 30),
                        reach(a, body, a.teeth, 15, -20.1f, 0, -30)};
  for (int i = 0; i < 3; ++i) pile(parent, i + 1, piles[i], p);
  // Measured at the bucket's hinge, not its teeth, so the bucket angle of -50 has no effect on the
  // point. The hinge is then about 4.7 m up and 7.2 m ahead of the root, above the dust placed at
  // 3.0 m.
  out.dumpPoint = reach(a, body, a.bucket, -17, -70, -50, 0);

  GameObject* dust = GameObject::create("DumpDust", parent);
  dust->transform().setPosition(out.dumpPoint + Vec3{0, 3.0f, 0});  // just over the bed
  auto* fx = dust->addComponent<eng::ParticleEffect>(eng::ParticlePreset::Dust);
  fx->settings.rate = 110;
  fx->settings.speed = 1.8f;
  fx->settings.lifetime = 1.8f;
  fx->settings.startSize = 0.9f;
  fx->settings.endSize = 3.4f;
  fx->settings.startColor = Color::hex(0x8f7656, 0.75f);
  dust->setActive(false);

  auto* seq = out.sequence = e->addComponent<Maintruckanim>();
  // Each load goes to the field of the same number, ground1 to ground3, in step with the piles and
  // the truck's Inground1 to Inground3.
  seq->lever1 = a.boom;
  seq->truckanim = a.stick;
  seq->ladleanim = a.bucket;
  seq->bodyrotate = body;
  seq->ground1 = a.loads[0];
  seq->ground2 = a.loads[1];
  seq->ground3 = a.loads[2];
  seq->Effct = dust;
  seq->setEnabled(false);
  // Its diesel idles, and revs with the whine of the hydraulics as the joints and body turn.
  auto* sound = e->addComponent<eng::MachineSound>();
  sound->tone = site_tones::excavator();
  e->addComponent<eng::BlobShadow>();  // its shadow where no shadow map is drawn
  sound->joints = {a.boom, a.stick, a.bucket, body};
  return out;
}

// One metre behind the truck's origin, at height 0 like dumpPoint, so the two can be lined up
// directly.
Vec3 bedCentre() { return {0, 0, -1.0f}; }

void bedLoads(GameObject* truck, TruckLoading* side) {
  // A truck without a "BedLoad" child is left as it is.
  if (eng::Transform* load = truck->transform().find("BedLoad")) load->gameObject().setActive(false);
  auto earth = textured(eng::TextureKind::Dirt, {1, 1}, Color::hex(0x8a6a48));
  // Each scoop heaps another mound on the last, rear to front.
  const Vec3 at[] = {{0, 2.45f, -2.2f}, {0, 2.5f, -0.9f}, {0.1f, 2.55f, 0.3f}};
  // Pointers to the fields let the loop assign each mound by index; their heights grow from 0.8 to
  // 0.9 to 1.0.
  GameObject** fields[] = {&side->Inground1, &side->Inground2, &side->Inground3};
  for (int i = 0; i < 3; ++i)
    *fields[i] = earthHeap(truck, "Inground" + std::to_string(i + 1), at[i], {2.2f, 0.8f + 0.1f * float(i), 1.9f}, earth);
}

}  // namespace prefab
