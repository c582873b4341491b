/*
 * Builds a scene in code: registering stores a closure, and loading the scene runs it, first for
 * the 3D yard and then for the menu over it. Each half has a helper that creates an object, places
 * it and gives it its mesh or its rectangle, so callers add only what differs. The screenshot test
 * finds the sun and the shadow box by name and samples fixed canvas points, so renaming or moving
 * things here can break it.
 */
#include "tests/engine/scenes/render_test_scene.h"

#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/texture_gen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/scenes/prefabs/site_patterns.h"

namespace testscene {

using namespace eng;

namespace {

GameObject* shape(const char* name, Primitive p, Vec3 pos, Vec3 size, std::shared_ptr<Material> m, Vec3 euler = {}) {
  GameObject* o = GameObject::create(name);
  o->transform().setLocalPosition(pos);
  o->transform().setLocalScale(size);
  o->transform().setLocalEulerAngles(euler);
  o->addComponent<MeshRenderer>(sharedPrimitive(p), std::move(m));
  return o;
}

void buildYard() {
  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  Vec3 eye{-7, 6, -9};
  cam->transform().setLocalPosition(eye);
  // lookRotation takes a direction, not a target, so the eye is subtracted from the point looked
  // at: (8, -5.4, 11.5).
  cam->transform().setLocalRotation(Quat::lookRotation(Vec3{1.0f, 0.6f, 2.5f} - eye));
  cam->addComponent<Camera>()->fieldOfView = 55;

  GameObject* sun = GameObject::create("Sun");
  // A pitch of 45 degrees makes shadows as long as things are high: the shadow box's top, 2 m up,
  // lands 2 m away along the ground.
  sun->transform().setLocalEulerAngles({45, 110, 0});  // from the left, a little behind the camera
  sun->addComponent<Light>();

  // The patches laid on the ground sit 10 to 15 mm above it, since surfaces at one height would
  // flicker through each other. Repeats follow the proportions: the road is 5 by 120 with 1 by 24
  // repeats, so its texture stays square.
  shape("Ground", Primitive::Plane, {0, 0, 0}, {120, 1, 120},
        makeMaterial(Color::white(), sharedTexture(TextureKind::Concrete), {30, 30}));
  shape("Road", Primitive::Plane, {-3.5f, 0.01f, 0}, {5, 1, 120},
        makeMaterial(Color::white(), sharedTexture(TextureKind::RoadMarkings), {1, 24}));
  shape("Bay", Primitive::Plane, {4.5f, 0.015f, 5.5f}, {3.5f, 1, 5.5f},
        makeMaterial(Color::white(), sharedTexture(patterns::BayMarkings)));
  shape("Gravel", Primitive::Plane, {6.5f, 0.012f, -3}, {5, 1, 4}, makeMaterial(Color::white(), sharedTexture(TextureKind::Gravel), {2, 2}));

  auto yellow = makeMaterial(Color::hex(0xf2b01e));
  yellow->specular = 0.6f;
  // Its shadow: from the shadow map, or the blob under it where none is drawn.
  shape("ShadowBox", Primitive::Box, kShadowBoxCentre, Vec3::one() * kShadowBoxSize, yellow)
      ->addComponent<BlobShadow>();
  // The standing shapes have their centre at half their height, which puts them on the ground: 0.6
  // for a crate 1.2 high.
  shape("Crate", Primitive::RoundedBox, {-0.5f, 0.6f, 4.5f}, {1.2f, 1.2f, 1.2f}, makeMaterial(Color::hex(0x3f7fc6)), {0, 25, 0});
  shape("Drum", Primitive::Cylinder, {0.2f, 0.6f, 6.5f}, {0.8f, 1.2f, 0.8f}, makeMaterial(Color::hex(0xc23b2e)));
  shape("Boulder", Primitive::Sphere, {-1.2f, 0.5f, 0.6f}, {1, 1, 1}, makeMaterial(Color::hex(0x9a9288)));
  shape("Ramp", Primitive::Wedge, {5.5f, 0.5f, 9}, {2.5f, 1, 3}, makeMaterial(Color::white(), sharedTexture(TextureKind::Dirt)));
  // The repeats equal the width and height, so the stripes are not stretched.
  shape("Barrier", Primitive::Box, {-0.2f, 0.35f, -3.2f}, {3, 0.7f, 0.3f},
        makeMaterial(Color::white(), sharedTexture(patterns::HazardStripes), {3, 0.7f}));
  // Cones run from z -2 to 10.5, just outside the road's edge at x -6.
  for (int i = 0; i < 6; ++i)
    shape("Cone", Primitive::Cylinder, {-6.4f, 0.35f, -2.0f + float(i) * 2.5f}, {0.4f, 0.7f, 0.4f},
          makeMaterial(Color::hex(0xff6a13)));

  // Just above the middle of the shadow box, whose top is at 2.
  GameObject* smoke = GameObject::create("Exhaust");
  smoke->transform().setLocalPosition({1.5f, 2.1f, 2.0f});
  smoke->addComponent<ParticleEffect>(ParticlePreset::Smoke);
}

void buildMenu() {
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();

  GameObject* panel = uiElement("Panel", canvas, {1030, 500}, {400, 300});
  // Anchors name the part of the screen an element belongs to: upper right here, upper left for
  // the stars, top middle for the timer.
  panel->getComponent<UIRect>()->anchor = Vec2{1, 1};
  panel->addComponent<Image>(kPanelColor, 18);

  GameObject* title = uiElement("Title", panel, {1030, 605}, {360, 60});
  auto* t = title->addComponent<Text>("Groundworks", 40);
  t->shadowOffset = {2, -2};

  GameObject* play = uiElement("PlayButton", panel, {1030, 510}, {260, 84});
  play->addComponent<Image>(kButtonColor, 16);
  play->addComponent<Button>();
  auto* label = uiElement("Label", play, {1030, 510}, {260, 84})->addComponent<Text>("Play", 38);
  label->color = Color::hex(0x1d2633);

  GameObject* bar = uiElement("HealthBar", panel, {1030, 405}, {300, 26});
  bar->addComponent<Image>(Color::hex(0x0b1017), 13);
  auto* fill = uiElement("Fill", bar, {1030, 405}, {300, 26})->addComponent<Image>(kHealthColor, 13);
  fill->fillMethod = FillMethod::Horizontal;
  // The bar spans x 880 to 1180, so 0.7 fills it up to 1090. The screenshot test expects the
  // fill's colour at 930 and the bare bar at 1150.
  fill->fillAmount = 0.7f;

  for (int i = 0; i < 3; ++i) {
    GameObject* star = uiElement("Star", canvas, {70.0f + float(i) * 84, 650}, {76, 76});
    star->getComponent<UIRect>()->anchor = Vec2{0, 1};
    auto* img = star->addComponent<Image>(i < 2 ? Color::hex(0xffd23f) : Color(1, 1, 1, 0.35f));
    img->sprite = sharedTexture(patterns::Star);
  }
  GameObject* timer = uiElement("Timer", canvas, {640, 680}, {240, 60});
  timer->getComponent<UIRect>()->anchor = Vec2{0.5f, 1};
  auto* tt = timer->addComponent<Text>("01:30", 46);
  tt->outlineWidth = 3;
}

}  // namespace

GameObject* uiElement(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject* o = GameObject::create(name, parent);
  o->addComponent<UIRect>(size);
  // This sets the world position, not the local one, so a child's coordinates are canvas points
  // too and do not add to its parent's.
  o->transform().setPosition({pos.x, pos.y, 0});
  return o;
}

void registerRenderTestScene(World& world) {
  world.registerScene("RenderTest", [] {
    buildYard();
    buildMenu();
  });
}

}  // namespace testscene
