/*
 * Builds a still construction yard out of primitives and turns a camera round it. yardBackdrop
 * makes one Paints set and hands it to a helper per model, which opens a group and places its
 * parts in that group's frame, so a model moves as a whole with its position and yaw. Sun and
 * camera are created beside the yard, not under it. OrbitCamera then places the camera at Start
 * and moves it on in each LateUpdate.
 */
#include "src/scenes/prefabs/yard_backdrop.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/texture_gen.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/site_patterns.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

void OrbitCamera::LateUpdate() {
  angle += degreesPerSecond * eng::Time::unscaledDeltaTime();
  // Taking off a full turn keeps the angle small, so a float still resolves the tiny step of one
  // frame: 359.98 plus 0.05 becomes 0.03.
  if (angle >= 360) angle -= 360;
  place();
}

// Angle 0 puts the camera on the +Z side of the centre, 90 on the +X side. YardView's default
// angle of 200 gives an offset of about (-8.9, 10, -24.4). Radius and height must not both be 0,
// or there is no direction to look in.
void OrbitCamera::place() {
  float a = angle * eng::kDeg2Rad;
  Vec3 eye = centre + Vec3{std::sin(a) * radius, height, std::cos(a) * radius};
  transform().setPosition(eye);
  transform().setRotation(eng::Quat::lookRotation(centre - eye));
}

namespace {

using Mat = std::shared_ptr<eng::Material>;

// A group to build a model in: its parts are placed in its own frame.
GameObject* group(GameObject* parent, const std::string& name, Vec3 pos, float yaw) {
  return pivot(parent, name, pos, {0, yaw, 0});
}

// Made once per yard and passed by reference, so the models share these materials. Surfaces that
// need their own tiling or tint call textured() at the part.
struct Paints {
  Mat yellow = glossy(Color::hex(0xf5b419), 0.55f);
  Mat orange = glossy(Color::hex(0xf07a1e), 0.5f);
  Mat dark = glossy(Color::hex(0x2a2e35), 0.1f);
  Mat rubber = glossy(Color::hex(0x1b1c1f), 0.05f);
  Mat steel = glossy(Color::hex(0x8c949e), 0.6f);
  Mat glass = glossy(Color::hex(0x2c4a66), 0.9f);
  Mat white = glossy(Color::hex(0xeeeeea), 0.2f);
  Mat blue = glossy(Color::hex(0x2f6fb8), 0.3f);
  Mat red = glossy(Color::hex(0xc43d2f), 0.3f);
  Mat green = glossy(Color::hex(0x3c8a52), 0.3f);
  Mat light = eng::makeMaterial(Color::hex(0xfff2b0));
  Mat stripes = textured(patterns::HazardStripes, {2, 0.5f});
};

void wheel(GameObject* parent, Vec3 pos, float diameter, float width, const Paints& p) {
  part(parent, "Tyre", Primitive::Cylinder, pos, {diameter, width, diameter}, p.rubber, {0, 0, 90});
  // The sign of x tells which side the wheel is on, and the hub shifts 0.03 outwards. At width
  // 0.55 it stands about 0.036 proud of the tyre outside and stays hidden inside.
  part(parent, "Hub", Primitive::Cylinder, pos + Vec3{pos.x > 0 ? 0.03f : -0.03f, 0, 0},
       {diameter * 0.5f, width * 1.02f, diameter * 0.5f}, p.steel, {0, 0, 90});
}

// A still model made of parts, separate from the drivable prefab::dumpTruck in vehicles.h, which
// takes a name and returns its object.
void dumpTruck(GameObject* parent, Vec3 pos, float yaw, const Paints& p) {
  GameObject* t = group(parent, "YardTruck", pos, yaw);
  part(t, "Chassis", Primitive::Box, {0, 1.0f, 0}, {2.0f, 0.45f, 7.2f}, p.dark);
  // The height 0.65 is half the 1.3 diameter, so the tyres just touch the ground; change the two
  // together.
  for (float z : {2.5f, -1.3f, -2.7f})
    for (float x : {-1.05f, 1.05f}) wheel(t, {x, 0.65f, z}, 1.3f, 0.55f, p);
  part(t, "Cab", Primitive::RoundedBox, {0, 2.15f, 2.75f}, {2.4f, 1.9f, 1.7f}, p.yellow);
  part(t, "Windscreen", Primitive::Box, {0, 2.55f, 3.6f}, {2.05f, 0.8f, 0.06f}, p.glass);
  for (float x : {-1.21f, 1.21f}) part(t, "SideWindow", Primitive::Box, {x, 2.55f, 2.85f}, {0.04f, 0.7f, 1.0f}, p.glass);
  part(t, "Bumper", Primitive::Box, {0, 1.05f, 3.7f}, {2.4f, 0.35f, 0.2f}, p.stripes);
  for (float x : {-0.85f, 0.85f}) part(t, "Lamp", Primitive::Box, {x, 1.5f, 3.62f}, {0.35f, 0.2f, 0.05f}, p.light);
  part(t, "Beacon", Primitive::Cylinder, {0, 3.2f, 2.75f}, {0.3f, 0.2f, 0.3f}, p.orange);
  part(t, "Stack", Primitive::Cylinder, {1.0f, 3.0f, 1.8f}, {0.16f, 1.4f, 0.16f}, p.steel);
  // The tipper body, tilted a little as if it had just dropped its load.
  GameObject* bed = group(t, "Bed", {0, 1.3f, -3.4f}, 0);
  // The bed's origin is at its rear lower edge and its parts reach forward to about z 4.6, so the
  // pitch turns it about the tail like a hinge and lifts the front by about 0.96.
  bed->transform().setLocalEulerAngles({-12, 0, 0});
  part(bed, "Floor", Primitive::Box, {0, 0.1f, 2.3f}, {2.5f, 0.2f, 4.6f}, p.orange);
  for (float x : {-1.2f, 1.2f}) part(bed, "Side", Primitive::Box, {x, 0.8f, 2.3f}, {0.12f, 1.4f, 4.6f}, p.orange);
  part(bed, "Front", Primitive::Box, {0, 0.9f, 4.55f}, {2.5f, 1.6f, 0.12f}, p.orange);
  part(bed, "Load", Primitive::Sphere, {0, 1.2f, 2.2f}, {2.1f, 1.1f, 3.6f}, textured(eng::TextureKind::Gravel, {2, 2}));
}

void excavator(GameObject* parent, Vec3 pos, float yaw, const Paints& p) {
  GameObject* e = group(parent, "YardExcavator", pos, yaw);
  for (float x : {-1.35f, 1.35f}) {
    part(e, "Track", Primitive::RoundedBox, {x, 0.5f, 0}, {0.9f, 1.0f, 4.4f},
         textured(eng::TextureKind::TrackChain, {1, 4}, Color::hex(0x55585e)));
    part(e, "Roller", Primitive::Box, {x, 0.5f, 0}, {0.95f, 0.45f, 3.4f}, p.dark);
  }
  part(e, "Turntable", Primitive::Cylinder, {0, 1.15f, 0}, {2.2f, 0.35f, 2.2f}, p.dark);
  // House, cab and arm hang under this group and swing together over the tracks: 20 on top of the
  // excavator's 150 faces them to 170.
  GameObject* upper = group(e, "Upper", {0, 1.3f, 0}, 20);
  part(upper, "House", Primitive::RoundedBox, {0.2f, 0.75f, -0.5f}, {2.8f, 1.3f, 3.1f}, p.yellow);
  part(upper, "Counterweight", Primitive::RoundedBox, {0.2f, 0.7f, -2.0f}, {2.8f, 1.1f, 0.6f}, p.dark);
  part(upper, "Cab", Primitive::RoundedBox, {-0.75f, 1.95f, 0.55f}, {1.1f, 1.7f, 1.3f}, p.yellow);
  part(upper, "CabGlass", Primitive::Box, {-0.75f, 2.15f, 1.21f}, {0.9f, 1.0f, 0.04f}, p.glass);
  // Boom, stick and bucket are placed one by one, not chained. The boom rises to about y 3.9, z
  // 4.2, where the stick starts down towards the bucket, so a change to one means placing the
  // others again.
  part(upper, "Boom", Primitive::Box, {0.6f, 2.7f, 2.3f}, {0.5f, 0.55f, 4.4f}, p.yellow, {-32, 0, 0});
  part(upper, "Stick", Primitive::Box, {0.6f, 2.3f, 5.1f}, {0.42f, 0.45f, 3.0f}, p.yellow, {62, 0, 0});
  // A cylinder stands along Y, so 58 degrees, 90 less the boom's 32, lays it parallel to the boom.
  part(upper, "Piston", Primitive::Cylinder, {0.6f, 2.0f, 1.6f}, {0.18f, 2.2f, 0.18f}, p.steel, {58, 0, 0});
  part(upper, "Bucket", Primitive::RoundedBox, {0.6f, 0.85f, 5.7f}, {1.0f, 0.8f, 0.9f}, p.dark, {30, 0, 0});
}

void towerCrane(GameObject* parent, Vec3 pos, float yaw, const Paints& p) {
  // The base keeps yaw 0 and the caller's yaw goes to the slewing group on top, so turning the
  // crane swings jib and load while the mast stays square to the yard.
  GameObject* c = group(parent, "YardCrane", pos, 0);
  part(c, "Footing", Primitive::Box, {0, 0.3f, 0}, {3.2f, 0.6f, 3.2f}, textured(eng::TextureKind::Concrete, {1, 1}));
  constexpr float kMast = 19;
  for (int i = 0; i < 4; ++i) {
    float x = i % 2 ? 0.55f : -0.55f, z = i / 2 ? 0.55f : -0.55f;
    part(c, "Leg", Primitive::Box, {x, kMast / 2, z}, {0.16f, kMast, 0.16f}, p.yellow);
  }
  // Twelve levels from y 1.5 to 18 stay under the mast top at 19. The tilt flips at each level to
  // make a zigzag, and facing sides tilt opposite ways.
  for (int k = 1; k < 13; ++k) {
    float y = float(k) * 1.5f;
    part(c, "Brace", Primitive::Box, {0, y, -0.55f}, {1.2f, 0.1f, 0.1f}, p.yellow, {0, 0, k % 2 ? 40.0f : -40.0f});
    part(c, "Brace", Primitive::Box, {0, y, 0.55f}, {1.2f, 0.1f, 0.1f}, p.yellow, {0, 0, k % 2 ? -40.0f : 40.0f});
    part(c, "Brace", Primitive::Box, {-0.55f, y, 0}, {0.1f, 0.1f, 1.2f}, p.yellow, {k % 2 ? 40.0f : -40.0f, 0, 0});
    part(c, "Brace", Primitive::Box, {0.55f, y, 0}, {0.1f, 0.1f, 1.2f}, p.yellow, {k % 2 ? -40.0f : 40.0f, 0, 0});
  }
  GameObject* top = group(c, "Slewing", {0, kMast, 0}, yaw);
  part(top, "CabBox", Primitive::RoundedBox, {0.9f, 0.2f, 0.6f}, {1.2f, 1.3f, 1.4f}, p.white);
  part(top, "Jib", Primitive::Box, {0, 0.9f, 9}, {0.9f, 0.7f, 19}, p.yellow);
  part(top, "CounterJib", Primitive::Box, {0, 0.9f, -3.6f}, {0.9f, 0.5f, 7}, p.yellow);
  part(top, "Ballast", Primitive::Box, {0, 0.4f, -6.2f}, {1.6f, 1.4f, 1.3f},
       textured(eng::TextureKind::Concrete, {1, 1}));
  part(top, "Peak", Primitive::Box, {0, 2.4f, 0}, {0.5f, 3.6f, 0.5f}, p.yellow);
  part(top, "Tie", Primitive::Box, {0, 2.1f, 5.5f}, {0.06f, 0.06f, 11.4f}, p.steel, {-14, 0, 0});
  part(top, "Trolley", Primitive::Box, {0, 0.4f, 12}, {1.0f, 0.35f, 1.0f}, p.dark);
  part(top, "Cable", Primitive::Box, {0, -4.6f, 12}, {0.05f, 9.6f, 0.05f}, p.dark);
  GameObject* load = group(top, "Load", {0, -9.6f, 12}, 0);
  for (int i = 0; i < 3; ++i)
    part(load, "Pipe", Primitive::Cylinder, {float(i) * 0.75f - 0.75f, -0.4f, 0}, {0.7f, 4.0f, 0.7f}, p.orange,
         {90, 0, 0});
}

void container(GameObject* parent, Vec3 pos, float yaw, const Mat& m, const Paints& p) {
  GameObject* c = group(parent, "Container", pos, yaw);
  part(c, "Box", Primitive::Box, {0, 1.3f, 0}, {2.45f, 2.6f, 6.1f}, m);
  // The ribs are on the +X side only and stand 0.045 proud of the box, so the yaw decides whether
  // they are seen.
  for (int i = 0; i < 9; ++i)
    part(c, "Rib", Primitive::Box, {1.24f, 1.3f, -2.6f + float(i) * 0.65f}, {0.06f, 2.4f, 0.14f}, m);
  part(c, "Doors", Primitive::Box, {0, 1.3f, 3.06f}, {2.3f, 2.45f, 0.04f}, p.dark);
}

void pipeStack(GameObject* parent, Vec3 pos, float yaw, const Paints& p) {
  GameObject* s = group(parent, "Pipes", pos, yaw);
  float r = 0.45f;
  int row = 0;
  for (int count = 4; count > 0; --count, ++row)
    for (int i = 0; i < count; ++i) {
      // Centres each row on x 0: four pipes at -1.35, -0.45, 0.45 and 1.35, then three at -0.9, 0
      // and 0.9, above the gaps.
      float x = (float(i) - float(count - 1) / 2) * r * 2;
      // 1.73 is about the square root of 3: a row rises 0.78, not the full 0.9 diameter, and so
      // rests in the hollows below.
      float y = r + float(row) * r * 1.73f;
      part(s, "Pipe", Primitive::Cylinder, {x, y, 0}, {r * 2, 5.0f, r * 2}, row % 2 ? p.steel : p.orange, {90, 0, 0});
    }
}

void office(GameObject* parent, Vec3 pos, float yaw, const Paints& p) {
  GameObject* o = group(parent, "SiteOffice", pos, yaw);
  part(o, "Cabin", Primitive::Box, {0, 1.55f, 0}, {6.5f, 2.7f, 2.6f}, p.white);
  part(o, "Roof", Primitive::Box, {0, 2.95f, 0}, {6.7f, 0.15f, 2.8f}, p.blue);
  part(o, "Stripe", Primitive::Box, {0, 0.35f, 1.31f}, {6.5f, 0.3f, 0.02f}, p.blue);
  for (float x : {-2.1f, 0.0f, 2.1f})
    part(o, "Window", Primitive::Box, {x, 1.8f, 1.31f}, {1.2f, 0.8f, 0.03f}, x == 0.0f ? p.dark : p.glass);
  part(o, "Steps", Primitive::Box, {0, 0.1f, 1.6f}, {1.3f, 0.2f, 0.7f}, p.steel);
}

}  // namespace

GameObject* yardBackdrop(const YardView& view) {
  Paints p;
  GameObject* yard = GameObject::create("Yard");

  // The flat layers overlap, so each has its own height, from -0.01 for the meadow to 0.02 for the
  // bay. The higher one shows; two at the same height would flicker.
  part(yard, "Meadow", Primitive::Plane, {0, -0.01f, 0}, {400, 1, 400}, textured(eng::TextureKind::Grass, {50, 50}));
  part(yard, "YardGround", Primitive::Plane, {0, 0, 0}, {56, 1, 52}, textured(eng::TextureKind::Dirt, {7, 7}));
  part(yard, "Pad", Primitive::Plane, {2, 0.01f, 0}, {26, 1, 20}, textured(eng::TextureKind::Concrete, {5, 4}));
  part(yard, "Road", Primitive::Plane, {-17, 0.015f, 0}, {8, 1, 400},
       textured(eng::TextureKind::RoadMarkings, {1, 50}));
  part(yard, "Bay", Primitive::Plane, {8, 0.02f, -3}, {4, 1, 8.5f}, textured(patterns::BayMarkings, {1, 1}));
  part(yard, "GravelPatch", Primitive::Plane, {-6, 0.012f, 9}, {10, 1, 8}, textured(eng::TextureKind::Gravel, {3, 3}));

  dumpTruck(yard, {2.5f, 0, -1.5f}, 35, p);
  excavator(yard, {-5.5f, 0, 7.5f}, 150, p);
  towerCrane(yard, {10, 0, 9}, -60, p);
  container(yard, {-9, 0, -7}, 90, p.blue, p);
  container(yard, {-9, 2.6f, -7.4f}, 86, p.red, p);
  container(yard, {-9, 0, -10}, 90, p.green, p);
  pipeStack(yard, {9, 0, -10}, 20, p);
  office(yard, {0, 0, -14}, 0, p);

  // Heaps of sand and gravel.
  part(yard, "SandHeap", Primitive::Sphere, {-3, -0.6f, 12.5f}, {7, 3.8f, 6}, textured(eng::TextureKind::Sand, {2, 2}));
  part(yard, "GravelHeap", Primitive::Sphere, {-10.5f, -0.5f, 5}, {5, 2.8f, 5},
       textured(eng::TextureKind::Gravel, {2, 2}));

  // Cones along the road and barriers round the pad.
  Mat cone = glossy(Color::hex(0xff6a13), 0.3f);
  for (int i = 0; i < 9; ++i) {
    float z = -16 + float(i) * 4;
    part(yard, "Cone", Primitive::Cylinder, {-10.6f, 0.4f, z}, {0.45f, 0.8f, 0.45f}, cone);
    part(yard, "ConeBand", Primitive::Cylinder, {-10.6f, 0.5f, z}, {0.47f, 0.14f, 0.47f}, p.white);
  }
  for (float x : {-3.0f, 3.0f, 9.0f})
    part(yard, "Barrier", Primitive::Box, {x, 0.5f, 10.5f}, {4.5f, 0.8f, 0.3f},
         textured(patterns::HazardStripes, {4, 0.8f}));

  // Trees and low hills round the site.
  for (int i = 0; i < 28; ++i) {
    // Worked out from the index, not drawn at random, so the layout is the same in every run. The
    // radius runs from 36 to 58: i = 1 gives 36 + 7 * 2.2 = 51.4.
    float a = float(i) * 0.23f * eng::kPi + 0.3f * float(i % 3);
    float r = 36 + float((i * 7) % 11) * 2.2f;
    Vec3 at{std::sin(a) * r, 0, std::cos(a) * r};
    // The road is centred on x -17 and reaches 4 to each side. A tree within 6 of the centre moves
    // 7 further out on its own side: -15 becomes -8, -19 becomes -26.
    if (std::fabs(at.x + 17) < 6) at.x += at.x < -17 ? -7.0f : 7.0f;  // keep the road clear
    tree(yard, at, 5 + float((i * 5) % 4), i);
  }
  // Seven steps of 0.9 radians come to almost a full circle. Each hill is 34 high with its centre
  // 12 below ground, so only the top 5 shows.
  for (int i = 0; i < 7; ++i) {
    float a = float(i) * 0.9f + 0.4f;
    Vec3 at{std::sin(a) * 130, -12, std::cos(a) * 130};
    part(yard, "Hill", Primitive::Sphere, at, {90, 34, 70},
         textured(eng::TextureKind::Grass, {8, 8}, Color::hex(0xb8d6a8)));
  }

  // A child of the yard, not of the truck: its position is in yard coordinates and has to be
  // changed by hand if the truck moves.
  GameObject* dust = GameObject::create("TruckExhaust", yard);
  dust->transform().setLocalPosition({3.3f, 4.0f, -0.1f});
  dust->addComponent<eng::ParticleEffect>(eng::ParticlePreset::Smoke)->settings.rate = 6;

  GameObject* sun = GameObject::create("Sun");
  sun->transform().setLocalEulerAngles({42, 135, 0});
  auto* light = sun->addComponent<eng::Light>();
  light->intensity = 1.1f;

  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  auto* c = cam->addComponent<eng::Camera>();
  c->fieldOfView = view.fieldOfView;
  auto* orbit = cam->addComponent<OrbitCamera>();
  orbit->centre = view.lookAt;
  orbit->radius = view.radius;
  orbit->height = view.height;
  orbit->degreesPerSecond = view.degreesPerSecond;
  orbit->angle = view.angle;
  return cam;
}

}  // namespace prefab
