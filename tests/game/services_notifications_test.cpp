// The return notifications: thirteen over thirty days on the first start of an install, none
// after, their texts drawn from the first five of the list.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/platform/platform.h"
#include "src/services/manage_notifications.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "tests/game/platform_servers.h"
#include "tests/game/services_fixture.h"

namespace {

using platform_test::TestSettings;
using services_test::DeviceStore;
using test::Harness;

// Keeps the schedule, and whether the series was already marked done when each came.
class WatchedNotifications final : public platform::MemoryNotifications {
 public:
  // Reads the stored flag at the moment of the call, since looking afterwards could not tell which
  // came first. The request is then passed on to the base class, where pending() finds it.
  void schedule(int id, double delaySeconds, std::string title, std::string message,
                platform::NotificationOptions options) override {
    delays.push_back(delaySeconds);
    markedFirst.push_back(prefs().getString(keys::notificationDone) == "done");
    MemoryNotifications::schedule(id, delaySeconds, std::move(title), std::move(message), std::move(options));
  }
  std::vector<double> delays;  // in the order asked for
  std::vector<bool> markedFirst;
};

// One start of the scene that holds ManageNotifications, on a seeded device.
struct Start {
  // The store comes from the caller and outlives the Start, so handing the same one to a second
  // Start plays a restart of the same install, and a new one plays a fresh install. The seed fixes
  // the device's random draws.
  Start(DeviceStore& store, uint64_t seed, std::vector<std::string> messages = {}) {
    device.seed(seed);
    // This runs after the harness member is built and so replaces what is installed by then with
    // the watched schedule and the seeded device.
    platform::install({.http = &h.http, .mailer = &h.mailer, .urlOpener = &h.urlOpener, .notifications = &schedule,
                       .device = &device});
    setPrefs(&store);
    h.world.registerScene("Menu", [] {});  // the component alone, with the texts it is given
    h.open("Menu");
    auto* n = eng::GameObject::create("Notifications")->addComponent<ManageNotifications>();
    // The texts go in before the first frame, which is when the component schedules. An empty list
    // keeps the component's own texts.
    if (!messages.empty()) n->AllnotificaionMessage = std::move(messages);
    h.frames(1);
  }
  // The harness is declared last and therefore destroyed first, while the device and the schedule
  // that were installed by pointer still exist.
  TestSettings settings;
  platform::Device device;
  WatchedNotifications schedule;
  Harness h;
};

TEST(ReturnNotifications, TheFirstStartSchedulesThirteenOverThirtyDaysAndLaterStartsNone) {
  DeviceStore store;
  {
    Start first(store, 7);
    // Hours after the start, in the order of the requests; the last, 720, is thirty days.
    const std::vector<int> hours = {2, 6, 12, 24, 36, 48, 72, 120, 168, 360, 480, 560, 720};
    ASSERT_EQ(first.schedule.delays.size(), hours.size());
    for (size_t i = 0; i < hours.size(); ++i) {
      // A delay may fall short of its full hours by less than a second, but never exceed them: the
      // first lies above 7199 and at most at 7200 seconds.
      EXPECT_LE(first.schedule.delays[i], hours[i] * 3600.0);
      EXPECT_GT(first.schedule.delays[i], hours[i] * 3600.0 - 1);
    }
    EXPECT_EQ(first.schedule.markedFirst, std::vector<bool>(hours.size(), true)) << "marked before the requests";
    EXPECT_EQ(store.getString(keys::notificationDone), "done");

    const std::vector<std::string> firstFive = {
        "Come back to claim your reward", "Grab new exsiting Offer - Open Game", "Claim for FREE paid game",
        "Check New FREE paid game - Tap to open", "99% failed to clear your target, can you clear it?"};
    for (const platform::Notification& n : first.schedule.pending()) {
      EXPECT_EQ(n.title, "Groundworks");
      EXPECT_NE(std::find(firstFive.begin(), firstFive.end(), n.message), firstFive.end()) << n.message;
      EXPECT_GE(n.id, 0);
      EXPECT_LT(n.id, INT_MAX);
      EXPECT_EQ(n.options.ticker, "Ticker");
      EXPECT_TRUE(n.options.sound && n.options.vibrate && n.options.lights);
      EXPECT_EQ(n.options.smallIcon, "message");
      EXPECT_EQ(n.options.largeIcon, "app_icon");
      EXPECT_EQ(n.options.colour.r, 0);
      EXPECT_EQ(n.options.colour.g, 204);
      EXPECT_EQ(n.options.colour.b, 255);
      EXPECT_EQ(n.options.colour.a, 255);
    }
  }
  // Seed 7 repeats the first start and 8 differs from it. Neither schedules anything, because the
  // shared store already says "done".
  for (uint64_t seed : {7u, 8u}) {
    Start later(store, seed);
    EXPECT_TRUE(later.schedule.delays.empty());
  }
}

TEST(ReturnNotifications, TheSameSeedDrawsTheSameSeriesAndOnlyTheFirstFiveTextsAreDrawn) {
  const std::vector<std::string> texts = {"zero", "one", "two", "three", "four", "five, never drawn"};
  std::multiset<std::string> drawn;
  std::vector<std::string> firstRun, again;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // A new store for each seed; with a shared one, all starts after the first would schedule
    // nothing.
    DeviceStore store;
    Start s(store, seed, texts);
    std::vector<std::string> messages;
    // Text and id are joined, so the comparison of the two runs with seed 1 covers the drawn ids
    // as well as the texts.
    for (const auto& n : s.schedule.pending()) messages.push_back(n.message + "#" + std::to_string(n.id));
    for (const auto& n : s.schedule.pending()) drawn.insert(n.message);
    if (seed == 1) firstRun = messages;
  }
  {
    DeviceStore store;
    Start s(store, 1, texts);
    for (const auto& n : s.schedule.pending()) again.push_back(n.message + "#" + std::to_string(n.id));
  }
  EXPECT_EQ(again, firstRun);
  // 40 starts with 13 requests each make 520 draws, about 104 for each of five texts. The bound of
  // 50 leaves wide room for chance yet fails if one text is hardly drawn.
  for (int i = 0; i < 5; ++i) EXPECT_GT(drawn.count(texts[size_t(i)]), 50u) << texts[size_t(i)];  // of 520
  EXPECT_EQ(drawn.count(texts[5]), 0u);
}

}  // namespace
