// A site worker on its walk: it faces the way it goes on both legs of the walk, and its legs and
// arms swing in turn while it walks.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "src/scenes/prefabs/site_workers.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;

TEST(SiteWorker, FacesTheWayItWalksAndSwingsItsLegsInTurn) {
  test::Harness h;
  GameObject* worker = nullptr;
  h.world.registerScene("Site", [&] {
    worker = prefab::siteWorker(nullptr, "Worker", {0, 0, 0}, {0, 0, -6}, 1.5f, eng::Color::hex(0xff7a1a));
  });
  h.open("Site");
  h.frames(1);
  auto hip = [&](const char* side) {
    float x = worker->transform().find(side)->localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  };
  int faced = 0, facedAway = 0, legsOpposite = 0, samples = 0;
  float forwardMost = 0, backMost = 0;
  bool seenBothWays[2] = {false, false};
  Vec3 was = worker->transform().position();
  for (int f = 0; f < 60 * 12; ++f) {  // three legs of the walk
    h.frames(1);
    Vec3 now = worker->transform().position(), step = now - was;
    was = now;
    // Turning at an end, or the jump to B on its second frame (its first walk runs from B).
    if (step.length() < 1e-4f || step.length() > 0.5f) continue;
    float along = eng::dot(step.normalized(), worker->transform().forward());
    (along > 0.99f ? faced : facedAway)++;
    seenBothWays[step.z > 0 ? 1 : 0] = true;
    float l = hip("HipL"), r = hip("HipR");
    ++samples;
    if (std::abs(l + r) < 1e-3f) ++legsOpposite;
    forwardMost = std::max(forwardMost, l);
    backMost = std::min(backMost, l);
  }
  EXPECT_TRUE(seenBothWays[0] && seenBothWays[1]) << "walked there and back";
  EXPECT_EQ(facedAway, 0) << "never walks backwards";
  EXPECT_GT(faced, 0);
  EXPECT_EQ(legsOpposite, samples) << "one leg forward while the other is back";
  EXPECT_GT(forwardMost, 20.0f);
  EXPECT_LT(backMost, -20.0f);
}

}  // namespace
