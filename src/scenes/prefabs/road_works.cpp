#include "src/scenes/prefabs/road_works.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "src/level/bays.h"
#include "src/level/health.h"
#include "src/level/site_notice.h"
#include "src/level/task_progress.h"
#include "src/machines/activation_triggers.h"
#include "src/machines/concrete_anim.h"
#include "src/machines/texture_scrollers.h"
#include "src/scenes/prefabs/find_in_scene.h"
#include "src/scenes/prefabs/machine_kit.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/site_patterns.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {

// One leaf: a steel frame round a mesh infill, a hazard band across, a collider while closed.
void leaf(GameObject* track, const std::string& name, float z, float width, GameObject** out) {
  GameObject* l = pivot(track, name, {0, 0, z});
  auto steel = glossy(Color::hex(0x6f7a84), 0.6f);
  for (float y : {0.15f, 2.05f}) part(l, "Rail", Primitive::Box, {0, y, 0}, {0.12f, 0.12f, width}, steel);
  for (float e : {-0.5f, 0.5f}) part(l, "Stile", Primitive::Box, {0, 1.1f, e * (width - 0.1f)}, {0.12f, 2.0f, 0.12f}, steel);
  auto mesh = eng::makeMaterial(Color::hex(0x9aa3ab, 0.55f));
  part(l, "Mesh", Primitive::Box, {0, 1.1f, 0}, {0.03f, 1.8f, width - 0.1f}, mesh);
  part(l, "Band", Primitive::Box, {0, 1.1f, 0}, {0.14f, 0.3f, width - 0.1f},
       textured(patterns::HazardStripes, {width / 1.2f, 1}));
  auto* c = l->addComponent<eng::BoxCollider>();
  c->setSize({0.3f, 2.2f, width});
  c->setCenter({0, 1.1f, 0});
  *out = l;
}

}  // namespace

GameObject* markedZone(GameObject* parent, const std::string& name, Vec3 pos, Vec3 size, float yaw, Color glow) {
  GameObject* z = GameObject::create(name, parent);
  // Lifted 4 cm so the flat marker does not flicker against the road surface.
  z->transform().setPosition(pos + Vec3{0, 0.04f, 0});
  z->transform().setLocalEulerAngles({0, yaw, 0});
  z->transform().setLocalScale(size);
  z->addComponent<eng::MeshRenderer>(eng::sharedPrimitive(Primitive::Plane), glowing(glow, 0.7f))->castShadows = false;
  auto* c = z->addComponent<eng::BoxCollider>();
  // Given in the zone's scaled frame: 0.5 is half the zone's height, so a zone 3 high has its
  // volume centred 1.5 up and standing on the ground, not half buried.
  c->setCenter({0, 0.5f, 0});
  c->setTrigger(true);
  return z;
}

void flashOnPlay(GameObject* zone, Color glow) {
  // Starts with no width or length, so nothing shows until the clip scales it. The name must stay
  // "Flash", since the curve below finds this child by it. The scales are relative to the zone:
  // the last key spreads the flash to 1.6 times the marker.
  part(zone, "Flash", Primitive::Plane, {0, 0.02f, 0}, {0, 1, 0}, glowing(glow, 0.9f));
  auto* player = zone->addComponent<eng::AnimationPlayer>();
  player->clip.curves.push_back(
      {"Flash", eng::TransformCurve::Scale, {{0, {0.1f, 1, 0.1f}}, {0.3f, {1.3f, 1, 1.3f}}, {0.55f, {1.6f, 1, 1.6f}}}});
  // Left off, so the flash waits until something enables the player.
  player->setEnabled(false);
}

namespace {

constexpr int kCratesToFill = 10;
const std::string kTakenLine = "Crate taken: ";

// Counts the crates taken on the task bar's caption, and answers each one as it is taken with a
// chime and a line on the notice plate, so a crate taken in passing is seen to count.
class CrateTally : public eng::Behaviour {
 public:
  TaskProgress* task = nullptr;
  void Update() override {
    int taken = int(std::lround(playerHealthbarNew::Health.get() * kCratesToFill));
    std::string count = std::to_string(taken) + " / " + std::to_string(kCratesToFill);
    task->caption = "Crates " + count;
    if (taken > told_ && taken < kCratesToFill) {
      eng::Audio::playChime();
      // A warning showing (a turn ahead, the edge) matters more than the count: it stays.
      const SiteNotice& now = notice::current.get();
      if (now.secondsLeft <= 0 || now.text.rfind(kTakenLine, 0) == 0) notice::post(kTakenLine + count, 1.5f);
    }
    told_ = taken;
  }

 private:
  int told_ = 0;
};

}  // namespace

void materialsMeter(GameObject* root) {
  GameObject* meter = GameObject::create("MaterialsMeter", root);
  meter->addComponent<playerHealthbarNew>();
  auto* shown = meter->addComponent<TaskProgress>();
  shown->caption = "Crates 0 / 10";
  shown->measure = [] { return playerHealthbarNew::Health.get(); };
  meter->addComponent<CrateTally>()->task = shown;
}

GameObject* materialCrate(GameObject* parent, const std::string& name, Vec3 pos, const char* tag) {
  GameObject* c = GameObject::create(name, parent);
  c->setTag(tag);
  c->transform().setPosition(pos);
  // A truck that passes the crate takes it: the ring shows where to aim, and the trigger reaches a
  // metre beyond it each way, so a truck whose side brushes the ring's edge still counts.
  auto* zone = c->addComponent<eng::BoxCollider>();
  zone->setSize({kCrateReach, 2.5f, kCrateReach});
  zone->setCenter({0, 1.25f, 0});
  zone->setTrigger(true);
  c->addComponent<Helthbarfull>();
  part(c, "Ring", Primitive::Plane, {0, 0.04f, 0}, {4, 1, 4}, glowing(Color::hex(0xffc21a), 0.55f))->getComponent<eng::MeshRenderer>()->castShadows = false;
  GameObject* spin = pivot(c, "Spin", {0, 1.1f, 0});
  auto wood = textured(eng::TextureKind::Concrete, {1, 1}, Color::hex(0xc08a4a));
  part(spin, "Box", Primitive::RoundedBox, {}, {1.1f, 1.1f, 1.1f}, wood);
  auto edge = eng::makeMaterial(Color::hex(0x7a4f25));
  for (float y : {-0.45f, 0.45f})
    part(spin, "Strap", Primitive::Box, {0, y, 0}, {1.14f, 0.12f, 1.14f}, edge);
  part(spin, "Mark", Primitive::Box, {0, 0, 0.56f}, {0.5f, 0.5f, 0.02f}, lamp(Color::hex(0xffc21a)));
  auto* turn = spin->addComponent<eng::AnimationPlayer>();
  turn->clip.loop = true;
  turn->clip.curves.push_back({"", eng::TransformCurve::Rotation, {{0, {0, 0, 0}}, {1, {0, 120, 0}}, {2, {0, 240, 0}}, {3, {0, 360, 0}}}});
  turn->clip.curves.push_back({"", eng::TransformCurve::Position, {{0, {0, 1.1f, 0}}, {1.5f, {0, 1.4f, 0}}, {3, {0, 1.1f, 0}}}});
  return c;
}

GameObject* formwork(GameObject* parent, const std::string& name, Vec3 centre, eng::Vec2 size) {
  auto timber = paint(Color::hex(0xb98a52)), steel = paint(Color::hex(0x7a4a2a));
  // Distances from the centre to the boards' middle lines, 15 cm outside the plot. A 10 x 6 plot
  // gives 5.15 and 3.15.
  const float hx = size.x / 2 + 0.15f, hz = size.y / 2 + 0.15f;
  for (float side : {-1.0f, 1.0f}) {
    shape(parent, "Board", Primitive::Box, centre + Vec3{side * hx, 0.15f, 0}, {0.12f, 0.3f, 2 * hz + 0.1f}, timber);
    shape(parent, "Board", Primitive::Box, centre + Vec3{0, 0.15f, side * hz}, {2 * hx + 0.1f, 0.3f, 0.12f}, timber);
  }
  // The reinforcement mesh the concrete covers, a bar every metre each way.
  for (float x = -std::floor(size.x / 2); x <= size.x / 2; x += 1)
    shape(parent, "Rebar", Primitive::Box, centre + Vec3{x, 0.06f, 0}, {0.04f, 0.04f, size.y - 0.2f}, steel);
  // Starting from the rounded-down half keeps the bars on whole metres and symmetric: a side of 6
  // gives -3 to 3, seven bars, and a side of 5 gives -2 to 2, five bars.
  for (float z = -std::floor(size.y / 2); z <= size.y / 2; z += 1)
    shape(parent, "Rebar", Primitive::Box, centre + Vec3{0, 0.06f, z}, {size.x - 0.2f, 0.04f, 0.04f}, steel);
  // The slab's rise scales its pivot to 72 x 1.5 x 72: the pour inside is sized to end up as
  // the plot, 15 cm thick.
  GameObject* slab = pivot(parent, name, centre);
  // Starts almost flat: the pour's 0.1 height times 0.03 is 3 mm, and at the full 1.5 it is 0.15
  // m. A plot 12 m long gets a pour of 12 / 72, which the scale of 72 turns back into 12 m. The
  // pour is centred at half its height, so it rises from the ground and never sinks below it.
  slab->transform().setLocalScale({72, 0.03f, 72});
  part(slab, "Pour", Primitive::Box, {0, 0.05f, 0}, {size.x / 72, 0.1f, size.y / 72},
       textured(eng::TextureKind::Concrete, {1, 1}, Color::hex(0xb7b3aa)));
  slab->addComponent<ConcreteAnim>();
  slab->setActive(false);
  return slab;
}

HotStrip hotStrip(GameObject* parent, Vec3 start, float yaw, float length, float width, float speed) {
  // The local variable hides the function of the same name, hence the qualified call.
  GameObject* pivot = prefab::pivot(parent, "AsphaltGrowth", start + Vec3{0, 0.035f, 0}, {0, yaw, 0});
  pivot->transform().setLocalScale({1, 1, 0.001f});
  auto* grow = pivot->addComponent<eng::AnimationPlayer>();
  // The strip's near edge is at the pivot, so stretching the pivot's z lays it forward from
  // `start`. The time is length over pace: 30 m at 2 m/s takes 15 seconds. Neither `speed` nor,
  // for the texture repeat below, `width` may be zero.
  grow->clip.curves.push_back({"", eng::TransformCurve::Scale, {{0, {1, 1, 0.001f}}, {length / speed, {1, 1, 1}}}});
  grow->setEnabled(false);
  auto hot = textured(eng::TextureKind::Asphalt, {1, length / width}, Color::hex(0x3a3634));
  hot->specular = 0.5f;
  GameObject* strip = part(pivot, "Asphalt1", Primitive::Plane, {0, 0, length / 2}, {width, 1, length}, hot);
  strip->addComponent<SandScaleanim>()->setEnabled(false);
  strip->addComponent<offsetrenderAnim>()->setEnabled(false);
  return {strip, pivot};
}

GameObject* asphaltStart(GameObject* parent, Vec3 pos, float yaw, const Paver& paver, const HotStrip& hot) {
  GameObject* start = markedZone(parent, "AsphaltStart", pos, {5, 3, 3}, yaw, Color::hex(0xff8a1c));
  // Ties together parts made elsewhere: the paver's hinge and hidden mix, and the strip with the
  // pivot that stretches it. Note that Asphalt1 is the laid strip and Asphalt2 the mix at the
  // screed.
  auto* asphalt = start->addComponent<PlayerAsphaltActive>();
  asphalt->truckbody = paver.tipper;
  asphalt->Asphalt1 = hot.strip;
  asphalt->Asphalt2 = paver.hotMix;
  asphalt->asphaltscaleanim = hot.growth;
  return start;
}

// Two metres of play either way for the mixer's sensors, which stand 7.6 m apart.
constexpr eng::Vec2 kPourBay{4.6f, 11.2f};

GameObject* firstPourBay(GameObject* parent, Vec3 pos, float yaw, const MixerTruck& mixer, GameObject* slab,
                         GameObject* next) {
  // The mixer backs in: the way in runs against the way it faces.
  GameObject* bay = parkingBay(parent, kFirstPourBay, pos, kPourBay, yaw + 180);
  auto* pour = bay->addComponent<concreteParkingtag>();
  pour->truck = mixer.body;
  pour->particleeffect = mixer.pour;
  pour->parktag = next;
  pour->controls = findInScene(parent, "mobilecontrols");
  Vec3 behind = eng::Quat::euler(0, yaw, 0) * Vec3{0, 0, -3};
  markedZone(parent, "PourMarker", pos + behind, {3.6f, 3, 3}, yaw, Color::hex(0x9ad0ff))
      ->addComponent<FillConcrete>()
      ->concrete = slab;
  // The mixer stands still while it pours: the task card fills so the wait reads as work.
  auto* progress = parent->addComponent<TaskProgress>();
  progress->caption = "Concrete poured";
  progress->icon = TaskProgress::Icon::Load;
  progress->measure = [p = eng::Ref<concreteParkingtag>(pour)] {
    const concreteParkingtag* tag = p.get();
    return tag ? tag->pourShare() : 1.0f;  // gone once the pour is done
  };
  return bay;
}

GameObject* lastPourBay(GameObject* parent, Vec3 pos, float yaw, const MixerTruck& mixer, GameObject* slab) {
  GameObject* bay = parkingBay(parent, kLastPourBay, pos, kPourBay, yaw);
  auto* finish = bay->addComponent<ConcreateFinishPark>();
  finish->truck = mixer.body;
  finish->particleeffect = mixer.pour;
  finish->concrete = slab;
  bay->setActive(false);
  return bay;
}

Gate slidingGate(GameObject* parent, const std::string& name, Vec3 centre, float yaw, float width, float open1,
                 float open2) {
  GameObject* root = GameObject::create(name, parent);
  root->transform().setPosition(centre);
  root->transform().setLocalEulerAngles({0, yaw, 0});
  const float w = width / 2;
  Gate g;
  // Leaf i opens towards side d (-1 left, +1 right along the gate's x); its track faces away
  // from that side, so sliding to a lower z moves the leaf out. The leaves run just in front of
  // the posts.
  for (auto [d, open, out, leafName] : {std::tuple{-1.0f, open1, &g.gate1, "Gate1"}, std::tuple{1.0f, open2, &g.gate2, "Gate2"}}) {
    // The opening distance cancels out. With width 6, w is 3: the left track stands at -(4.5 +
    // open) and the closed leaf sits open + 3 along it, so its centre is at -1.5, the middle of
    // the left half. Moved to local z `open`, it is at -4.5 and covers -6 to -3, clear of the
    // opening. The right leaf mirrors this.
    GameObject* track = pivot(root, std::string(leafName) + "Track", {d * (1.5f * w + open), 0, 0.4f}, {0, -d * 90, 0});
    leaf(track, leafName, open + w, w, out);
  }
  auto postPaint = glossy(Color::hex(0xf2b01e), 0.5f);
  for (float d : {-1.0f, 1.0f}) {
    part(root, "Post", Primitive::RoundedBox, {d * (w + 0.25f), 1.3f, 0}, {0.4f, 2.6f, 0.4f}, postPaint);
    part(root, "PostLamp", Primitive::Cylinder, {d * (w + 0.25f), 2.7f, 0}, {0.22f, 0.18f, 0.22f},
         lamp(Color::hex(0xff8a00)));
    // The fence beyond each post, set back so the leaves slide in front of it.
    GameObject* fence = solid(root, "Fence", Primitive::Box, {}, {2 * w + 2, 2.0f, 0.1f},
                              eng::makeMaterial(Color::hex(0x9aa3ab, 0.5f)));
    // Placed in the gate's own frame, so the fence turns with the gate. Its inner end falls at w +
    // 0.45, exactly the post's outer face: for w = 3 it runs from 3.45 to 11.45.
    fence->transform().setLocalPosition({d * (2 * w + 1.45f), 1.0f, -0.45f});
    fence->transform().setLocalRotation({});
  }
  return g;
}

}  // namespace prefab
