// Scrolling surfaces and the rising concrete slab on the real clock: offsets follow game time, so
// a pause leaves them where they stood; each renderer scrolls its own copy of the material.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "src/machines/concrete_anim.h"
#include "src/machines/texture_scrollers.h"
#include "src/scenes/prefabs/props.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;

// Three renderers are given one material, but just the belt and the asphalt get a scroller. The
// plain box is the control: a scroller writing to the shared material would move its offset too.
struct Surfaces : ::testing::Test {
  test::Harness h;
  GameObject *belt = nullptr, *asphalt = nullptr, *plain = nullptr;

  void SetUp() override {
    h.world.registerScene("Yard", [&] {
      auto shared = prefab::textured(eng::TextureKind::TrackChain);
      belt = prefab::shape(nullptr, "Belt", eng::Primitive::Box, {}, {1, 1, 4}, shared);
      belt->addComponent<OffsetAnimation>();
      asphalt = prefab::shape(nullptr, "Asphalt", eng::Primitive::Plane, {}, {4, 1, 20}, shared);
      asphalt->addComponent<offsetrenderAnim>();
      plain = prefab::shape(nullptr, "SameMaterial", eng::Primitive::Box, {}, {1, 1, 1}, shared);
    });
    h.open("Yard");
    h.frames(1);
  }
  static eng::Vec2 offset(GameObject* o) { return o->getComponent<eng::MeshRenderer>()->material().offset; }
};

TEST_F(Surfaces, ScrollWithGameTimeAtTheirOwnRates) {
  h.seconds(2);
  // The clock already holds the frame run in SetUp, so the expected offset comes from it and not
  // from the 2 s: about 2.017 s gives 1.008.
  float t = float(eng::Time::time());
  EXPECT_NEAR(offset(belt).x, 0.5f * t, 1e-4f) << "diagonally";
  EXPECT_NEAR(offset(belt).y, 0.5f * t, 1e-4f);
  EXPECT_EQ(offset(asphalt).x, 0.0f) << "only vertically";
  EXPECT_NEAR(offset(asphalt).y, -0.5f * t, 1e-4f) << "half a texture a second downwards";
  EXPECT_EQ(offset(plain), eng::Vec2(0, 0)) << "another renderer of the same material stays";
}

TEST_F(Surfaces, AfterAPauseContinueWhereTheyStood) {
  h.seconds(1);
  eng::Vec2 belt0 = offset(belt), asphalt0 = offset(asphalt);
  // Frames go on running at scale 0 but game time stands still, so the offsets must match exactly.
  eng::Time::setTimeScale(0);
  h.seconds(3);
  EXPECT_EQ(offset(belt), belt0);
  EXPECT_EQ(offset(asphalt), asphalt0);
  eng::Time::setTimeScale(1);
  h.frames(1);
  // One frame adds 0.5 / 60, about 0.0083; counting the paused 3 s would add 1.5 more.
  EXPECT_NEAR(offset(belt).x, belt0.x + 0.5f / 60, 1e-4f) << "no jump for the paused seconds";
  EXPECT_NEAR(offset(asphalt).y, asphalt0.y - 0.5f / 60, 1e-4f);
}

// The slab waits 0.75 s from being shown, then grows from 0.1 to 1.5 in height over one second.
TEST(ConcreteAnim, TheSlabRisesOnceAfterThreeQuartersOfASecond) {
  test::Harness h;
  GameObject* slab = nullptr;
  h.world.registerScene("Pour", [&] {
    slab = GameObject::create("Concrete");
    slab->transform().setLocalScale({72, 0.1f, 72});
    slab->addComponent<ConcreteAnim>();
    slab->setActive(false);
  });
  h.open("Pour");
  // Longer than the wait and the rise together (1.75 s), so a timer running while hidden would
  // show here.
  h.seconds(2);
  EXPECT_EQ(slab->transform().localScale().y, 0.1f) << "nothing while hidden";
  slab->setActive(true);
  h.seconds(0.7);
  EXPECT_EQ(slab->transform().localScale().y, 0.1f);
  // 0.7 + 0.55 = 1.25 s, which is 0.5 s into the rise: 0.1 + 0.7 = 0.8. The tolerance allows for a
  // frame or two.
  h.seconds(0.55);  // half way through its second
  EXPECT_NEAR(slab->transform().localScale().y, 0.1f + 1.4f / 2, 0.05f);
  h.seconds(0.6);
  // At 1.85 s the rise is over: the height ends exactly on its target and the width and length are
  // untouched.
  EXPECT_EQ(slab->transform().localScale(), eng::Vec3(72, 1.5f, 72));
}

}  // namespace
