// The device facility: the random source the game's choices hang on, and keep-awake headless.
#include <gtest/gtest.h>

#include <set>

#include "src/platform/device.h"
#include "tests/game/platform_servers.h"

namespace {

// Two devices with the same seed are drawn from in step, so any hidden shared state between them
// would make the sequences drift apart.
TEST(DeviceTest, RandomIntegersStayInTheirRangeAndRepeatForTheSameSeed) {
  struct Case {
    int min, max;
  };
  for (Case c : {Case{0, 3}, Case{-5, -2}, Case{10, 11}, Case{1, 1000}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    platform::Device a, b;
    a.seed(42);
    b.seed(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = a.randomInt(c.min, c.max);
      ASSERT_EQ(v, b.randomInt(c.min, c.max));
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);  // the upper end is never drawn
      seen.insert(v);
    }
    // With at most three possible values, 2000 draws are practically certain to produce each one.
    // The range of 999 values is left out because a few of them could well be missed.
    if (c.max - c.min <= 3) {
      EXPECT_EQ(int(seen.size()), c.max - c.min);  // every value comes up
    }
  }
  platform::Device d;
  // An empty or reversed range gives back the lower bound, so a choice from nothing still returns
  // a number.
  EXPECT_EQ(d.randomInt(5, 5), 5);
  EXPECT_EQ(d.randomInt(5, 2), 5);
}

TEST(DeviceTest, IdentityComesFromTheSettingsAndKeepAwakeIsRememberedHeadless) {
  platform_test::TestSettings settings;
  settings.set("app.product_name", "Groundworks Test");
  platform::Device d;
  EXPECT_EQ(d.productName(), "Groundworks Test");
  EXPECT_EQ(d.packageId(), "com.groundworks.construction");
  d.setKeepAwake(true);
  EXPECT_TRUE(d.keepAwake());
  d.setKeepAwake(false);
  EXPECT_FALSE(d.keepAwake());
}

}  // namespace
