// The Android stand-in: which partner apps the package manager reports, the bridge failing, the
// UI-thread queue and toasts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/world.h"
#include "src/platform/android.h"
#include "src/platform/platform.h"
#include "tests/game/platform_servers.h"
#include "tests/support/recording_platform.h"

namespace {

using namespace platform_test;
using platform::Activity;
using platform::BridgeError;
using platform::Toast;

TEST(AndroidTest, ThePackageManagerAnswersFromTheInstalledAppsSetting) {
  TestSettings settings;
  // The setting is a comma-separated list. Blanks around a name are ignored, the empty entry
  // between two commas adds no app, and the suffix :nolauncher marks an app that is installed but
  // has no launch intent.
  settings.set("android.installed_packages",
               " com.groundworks.haulage,com.groundworks.cranes:nolauncher , ,com.groundworks.harbour ");
  struct Case {
    const char* packageId;
    bool launchable;
  };
  const std::vector<Case> cases = {
      {"com.groundworks.haulage", true},
      {"com.groundworks.harbour", true},
      {"com.groundworks.cranes", false},  // installed, but nothing to launch
      {"com.partner", false},             // not installed: a prefix is no match
      {"", false},
  };
  const platform::PackageManager& pm = platform::currentActivity().getPackageManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packageId);
    std::optional<platform::Intent> intent = pm.getLaunchIntentForPackage(c.packageId);
    // The check has to be fatal: going on after a mismatch would say nothing useful about the
    // intent. The package id is compared only for the cases that do return one.
    ASSERT_EQ(intent.has_value(), c.launchable);
    if (intent) {
      EXPECT_EQ(intent->packageId, c.packageId);
    }
  }
}

TEST(AndroidTest, AFailingBridgeThrowsACatchableBridgeError) {
  test::RecordingPackageManager pm;
  pm.install("com.groundworks.haulage");
  Activity activity(pm);
  // The current activity is a plain pointer to a local object here, so it has to be reset before
  // the test returns. Later tests would otherwise reach a destroyed activity.
  platform::setCurrentActivity(&activity);
  pm.failWith("java.lang.SecurityException: no permission");

  // The flag is needed because a call that did not throw would skip the catch block and its check
  // without failing anything.
  bool caught = false;
  try {
    platform::currentActivity().getPackageManager().getLaunchIntentForPackage("com.groundworks.haulage");
  } catch (const BridgeError& e) {
    caught = true;
    EXPECT_STREQ(e.what(), "java.lang.SecurityException: no permission");
  }
  EXPECT_TRUE(caught);
  // An empty message switches the failure off again, after which the same query succeeds.
  pm.failWith("");
  EXPECT_TRUE(pm.getLaunchIntentForPackage("com.groundworks.haulage").has_value());
  // The query that threw is recorded too, so there are two entries and not one.
  EXPECT_EQ(pm.queries(), (std::vector<std::string>{"com.groundworks.haulage", "com.groundworks.haulage"}));
  platform::setCurrentActivity(nullptr);
}

TEST(AndroidTest, TheUiThreadRunsJobsInOrderAndLaterOnesNextTime) {
  std::vector<std::string> ran;
  Activity& activity = platform::currentActivity();
  activity.runOnUiThread([&] { ran.push_back("a"); });
  // Joining at once makes the order certain: the worker's job is in the queue before c is added.
  std::thread([&] { platform::runOnUiThread([&] { ran.push_back("b from a worker"); }); }).join();
  activity.runOnUiThread([&] {
    ran.push_back("c");
    // A job queued while the queue is being drained waits for the next drain. The first drain
    // therefore reports 3 jobs and the second 1, and a job that queues itself again cannot keep a
    // frame from ending.
    platform::runOnUiThread([&] { ran.push_back("queued by c"); });
  });
  EXPECT_TRUE(ran.empty());  // nothing runs until the frame drains the queue

  EXPECT_EQ(platform::drainUiThread(), 3);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b from a worker", "c"}));
  EXPECT_EQ(platform::drainUiThread(), 1);
  EXPECT_EQ(ran.back(), "queued by c");
}

TEST(AndroidTest, AThrowingJobLeavesTheRestQueued) {
  std::vector<int> ran;
  platform::runOnUiThread([] { throw BridgeError("boom"); });
  platform::runOnUiThread([&] { ran.push_back(2); });
  // The exception leaves the drain, but the job that threw is already off the queue. The next
  // drain runs only the second job, and a failing job is not repeated every frame.
  EXPECT_THROW(platform::drainUiThread(), BridgeError);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(platform::drainUiThread(), 1);
  EXPECT_EQ(ran, (std::vector<int>{2}));
}

TEST(AndroidTest, ToastsShowOneAfterAnotherInRealTimeEvenWhenTheGameIsPaused) {
  platform::install({});
  // The toast queue is shared by the whole process, so toasts left by another test would otherwise
  // be shown first.
  platform::toasts().clear();
  eng::World world;
  // The hook is what moves the toasts along with world.frame(), so without it they would never
  // expire.
  world.module<platform::FrameHook>();
  world.timeScale = 0;  // the pause menu is open

  Activity& activity = platform::currentActivity();
  Toast::makeText(activity, "Saved", Toast::LENGTH_SHORT).show();
  Toast::makeText(activity, "No connection", Toast::LENGTH_LONG).show();
  ASSERT_NE(platform::toasts().current(), nullptr);
  EXPECT_EQ(platform::toasts().current()->text, "Saved");

  // A short toast lasts 2 s, so after 15 frames of 0.1 s it has 0.5 s left. The frame time counts
  // in full although the time scale is 0.
  for (int i = 0; i < 15; ++i) world.frame(0.1f);  // 1.5 s
  ASSERT_NE(platform::toasts().current(), nullptr);
  EXPECT_EQ(platform::toasts().current()->text, "Saved");
  EXPECT_NEAR(platform::toasts().current()->remainingSeconds, 0.5f, 0.01f);

  // The first toast ends at 2.0 s and the second starts then. At 2.5 s the long toast has used 0.5
  // of its 3.5 s.
  for (int i = 0; i < 10; ++i) world.frame(0.1f);  // 2.5 s: the second one is 0.5 s in
  ASSERT_NE(platform::toasts().current(), nullptr);
  EXPECT_EQ(platform::toasts().current()->text, "No connection");
  EXPECT_NEAR(platform::toasts().current()->remainingSeconds, 3.0f, 0.01f);

  // 3.0 s are left, so 30 frames would be just enough. One more absorbs the rounding of adding 0.1
  // many times.
  for (int i = 0; i < 31; ++i) world.frame(0.1f);
  EXPECT_EQ(platform::toasts().current(), nullptr);
}

}  // namespace
