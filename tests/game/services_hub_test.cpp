// The ad hub over whole launches: a configuration served to the start scene, the hub living on
// through the splash into the menu, and screens asking it for adverts. The ad networks are the
// recording doubles; everything else is the game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/menus/rate_manager.h"
#include "src/services/json_reader.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs_keys.h"
#include "tests/game/platform_servers.h"
#include "tests/game/services_fixture.h"

namespace {

using platform_test::TestSettings;
using services_test::DeviceStore;
using services_test::Doubles;
using test::Harness;

// The request is answered by the harness's HTTP double, so a launch runs in game time alone.
constexpr const char* kGameUrl = "https://config.test/game.json";
// The hub and the splash get different units, because both go through the same recording double
// and are told apart by unit.
constexpr const char* kHubUnit = "hub-interstitial";
constexpr const char* kSplashUnit = "splash-interstitial";

using Records = std::vector<std::pair<std::string, std::string>>;

// Every value goes out as a JSON string, so a count or a delay such as "2" reaches the reader as
// text.
std::string document(const Records& records) {
  std::string out = R"({"data":[)";
  for (size_t i = 0; i < records.size(); ++i)
    out += (i ? "," : "") + std::string(R"({"mkey":")") + records[i].first + R"(","mvalues":")" + records[i].second + "\"}";
  return out + "]}";
}

// Adverts on, a two-second gap, no rating prompt: the usual configuration of these tests.
Records adverts(Records more = {}) {
  // The extra records come last, and the later of two equal keys wins, so a test can override a
  // default: adding {"isinSale", "no"} sends "yes" and then "no", and "no" stands.
  Records r = {{"isinSale", "yes"}, {"showads", "yes"}, {"AddtoAddDelay", "2"}};
  r.insert(r.end(), more.begin(), more.end());
  return r;
}

// The writes of the hub's first-launch keys, in order (other scenes keep first-run keys too).
std::vector<std::string> hubWrites(const DeviceStore& device) {
  // Repeats are kept, so a default written twice would show up in the comparison.
  const std::vector<std::string> hubKeys = {"adsbuyed", "rated", "themeno", "arcademode", "selectedgameplay"};
  std::vector<std::string> out;
  for (const std::string& k : device.writes)
    if (std::find(hubKeys.begin(), hubKeys.end(), k) != hubKeys.end()) out.push_back(k);
  return out;
}

// One launch: the start scene gets `doc`, the menu opens, and the hub has had its 6 s after the
// configuration.
class Launch {
 public:
  // Prepares the run but opens nothing, so a test can still change the doubles or the preferences
  // before start(). A `device` must outlive this object; the tests declare it first.
  explicit Launch(const Records& records, DeviceStore* device = nullptr) {
    settings.set("remote.game_url", kGameUrl);
    settings.set("ads.interstitial_unit", kHubUnit);
    settings.set("ads.test_interstitial_unit", kSplashUnit);
    settings.set("ads.banner_unit", "hub-banner");
    settings.set("ads.video_game_id", "1234567");
    h.http.answer(kGameUrl, 200, document(records));
    if (device) setPrefs(device);
  }

  // A failed ASSERT leaves only this function and not the test that called it. The six seconds are
  // counted from the menu, which comes after the configuration, so the hub's delayed set-up is
  // over on return.
  void start() {
    h.open(scenes::StartPosition);
    ASSERT_GE(h.runUntilScene(scenes::MenuNew, 5), 0);
    h.seconds(6);
    ASSERT_NE(VentroData::hub().mee, nullptr);
  }

  // Follows the pointer the hub publishes when it starts, so it may be used only after a scene has
  // been opened and the hub is running.
  VentroData& hub() { return *VentroData::hub().mee; }

  // A rating panel in the open scene, as the level-complete screen has one.
  void addRatingPanel() {
    // The holder stays active while the panel below it is hidden, and the field is filled before
    // the frame that lets the component start. A request can then find the panel and switch it on.
    eng::GameObject* holder = eng::GameObject::create("RatePanel");
    RateManager* rating = holder->addComponent<RateManager>();
    panel = eng::GameObject::create("Rateobjj", holder);
    panel->setActive(false);
    rating->Rateobjj = panel;
    h.frames(1);
  }

  // A screen's advert request and its delayed decision. What came of it: "A" (an interstitial
  // of the primary network), "U" (the video network), "rate" (the rating panel) or "".
  std::string request(const char* page, float delay = 0.2f) {
    // The doubles count over the whole run, so the result is taken from the difference across this
    // one request.
    int primary = doubles.ads.showsOf(kHubUnit);
    size_t video = doubles.video.shows.size();
    hub().Show_Ad(delay, page);
    // Goes 0.05 s past the delay so that the decision has been made: with the usual 0.2 the call
    // takes 0.25 s of game time, which counts towards the gap.
    h.seconds(delay + 0.05);
    std::string out;
    if (doubles.ads.showsOf(kHubUnit) > primary) out += "A";
    if (doubles.video.shows.size() > video) out += "U";
    // Hides the panel again, or the next request would report this rating as its own. More than
    // one outcome would join into a text like "Arate" and fail the comparison.
    if (panel && panel->activeSelf()) {
      out += "rate";
      panel->setActive(false);
    }
    return out;
  }

  // Members are destroyed in reverse order, so the doubles are uninstalled while the harness still
  // exists, and the settings go last.
  TestSettings settings;
  Harness h;
  Doubles doubles;
  eng::GameObject* panel = nullptr;
};

TEST(AdHub, TurnsFollowTheConfiguredOrderAndEveryTurnRestartsTheGap) {
  struct Case {
    const char* order;
    std::vector<std::string> turns;  // after the first request of the run, which only starts the gap
  };
  // Each list runs past the end of its order to show the wrap-around. A_U_A gives A, U, A, then A,
  // U, A again, then A; U__A splits into U, an empty letter and A, and its fourth turn is U once
  // more.
  const std::vector<Case> cases = {
      {"A_U_A", {"A", "U", "A", "A", "U", "A", "A"}},
      {"A", {"A", "A", "A"}},
      {"I", {"", "", ""}},
      {"U__A", {"U", "", "A", "U"}},  // the empty letter is a turn that shows nothing
      {"A_X", {"A", "", "A"}},        // a letter of no network shows nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    Launch run(adverts({{"ProirtyOrder", c.order}}));
    run.start();
    EXPECT_EQ(run.request("LS"), "") << "the first request of a run starts the gap";
    EXPECT_FALSE(run.hub().CanShowAd);
    std::vector<std::string> got;
    for (size_t i = 0; i < c.turns.size(); ++i) {
      run.h.seconds(2.1);  // past the gap
      ASSERT_TRUE(run.hub().CanShowAd);
      // The page alternates to show that it has no say in whose turn it is; these runs have no
      // rating prompt, the one thing that looks at it.
      got.push_back(run.request(i % 2 ? "LC" : "LF"));
      EXPECT_FALSE(run.hub().CanShowAd) << "the turn restarted the gap, advert or not";
    }
    EXPECT_EQ(got, c.turns);
    for (const std::string& p : run.doubles.video.shows) EXPECT_EQ(p, "Interstitial_Android");
    EXPECT_EQ(run.doubles.ads.showsOf(kSplashUnit), 0) << "the splash's interstitial is not the hub's";
  }
}

// The first request starts the two-second gap and 2.1 s let it run out. The A turn starts it
// again, so the two requests right after it are refused, and once the gap is over the turn goes to
// U.
TEST(AdHub, ARequestInsideTheGapShowsNothingAndKeepsTheTurnForLater) {
  Launch run(adverts({{"ProirtyOrder", "A_U"}}));
  run.start();
  run.request("LS");
  run.h.seconds(2.1);
  EXPECT_EQ(run.request("LS"), "A");
  EXPECT_EQ(run.request("LS"), "") << "inside the gap";
  EXPECT_EQ(run.request("LC"), "") << "inside the gap";
  run.h.seconds(2.1);
  EXPECT_EQ(run.request("LS"), "U");
}

TEST(AdHub, APrimaryTurnAsksForTheNextInterstitialFiveSecondsLater) {
  Launch run(adverts({{"ProirtyOrder", "A"}}));
  run.start();
  EXPECT_EQ(run.doubles.interstitialsOf(kHubUnit), 1) << "the one asked for a second after the start";
  run.request("LS");
  run.h.seconds(2.1);
  ASSERT_EQ(run.request("LS"), "A");
  run.h.seconds(4.5);
  // The decision fell 0.05 s before request() returned, so this is 4.55 s after the turn and the
  // next half second brings it to 5.05 s, just past the five.
  EXPECT_EQ(run.doubles.interstitialsOf(kHubUnit), 1);
  run.h.seconds(0.5);
  ASSERT_EQ(run.doubles.interstitialsOf(kHubUnit), 2);
  EXPECT_EQ(run.doubles.ads.interstitials.back()->loads, 1);
  EXPECT_TRUE(run.doubles.ads.interstitials.back()->requests.front().keywords.empty()) << "a default request";
}

TEST(AdHub, AnAdvertThatFailsInsideTheSdkIsLoggedAndTheRotationGoesOn) {
  Launch run(adverts({{"ProirtyOrder", "A_U"}}));
  run.start();
  // Makes the double fail when an interstitial is shown, as the real SDK can. The error must stay
  // inside the hub: the A turn counts as taken, so the next one is U.
  run.doubles.ads.showError = "java.lang.IllegalStateException: not on the UI thread";
  run.request("LS");
  run.h.seconds(2.1);
  run.request("LS");
  EXPECT_TRUE(run.h.log.has("error came java.lang.IllegalStateException: not on the UI thread"));
  run.h.seconds(2.1);
  EXPECT_EQ(run.request("LS"), "U");
}

// The store outlives both launches. The first one writes the hub's defaults into it, and finding
// them there is what makes the second a later launch.
TEST(AdHub, LaterLaunchesStartCountingAtOneSoTheFirstRequestCanShowAtOnce) {
  DeviceStore device;
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE(launch);
    Launch run(adverts({{"ProirtyOrder", "A"}}), &device);
    run.start();
    // A count of 0 makes the first request merely start the gap; from 1 the same request is
    // already a turn and shows the advert.
    EXPECT_EQ(run.hub().TempCount, launch == 1 ? 0 : 1);
    EXPECT_EQ(run.request("LF"), launch == 1 ? "" : "A");
  }
}

// The count goes up by one with each request, and the rating is due when it equals Ratenum, here
// 2, on page "LC". On a fresh install LS makes it 1 and LC makes it 2, so the second request
// rates; a later launch starts at 1 and rates on the first. Once the count is past 2 on another
// page, a later LC is an ordinary turn.
TEST(AdHub, TheRatingTurnOpensThePanelOnLevelCompleteAtTheConfiguredCount) {
  struct Case {
    const char* name;
    bool laterLaunch;
    const char* rated;  // on a later launch
    const char* needRate;
    std::vector<const char*> pages;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"fresh install: the second request, from level complete", false, "", "yes", {"LS", "LC", "LC"}, {"", "rate", "A"}},
      {"fresh install: the second request from elsewhere is a turn", false, "", "yes", {"LS", "LS", "LC"}, {"", "A", "A"}},
      {"later launch: the first request", true, "false", "yes", {"LC", "LC"}, {"rate", "A"}},
      {"already rated", true, "true", "yes", {"LC"}, {"A"}},
      {"\"Yes\" is not \"yes\"", false, "", "Yes", {"LS", "LC"}, {"", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch run(adverts({{"ProirtyOrder", "A"}, {"NeedRate", c.needRate}, {"Ratenum", "2"}}));
    if (c.laterLaunch) {
      // Storing these before the start makes the hub take the run for a later launch without
      // playing a first one. "no" keeps the adverts on.
      run.h.prefs.setString(keys::adsbuyed, "no");
      run.h.prefs.setString(keys::rated, c.rated);
    }
    run.start();
    run.addRatingPanel();
    std::vector<std::string> got;
    for (const char* page : c.pages) {
      got.push_back(run.request(page));
      // Lets the gap run out after each request, so an empty result is never due to the gap but
      // for the first request of a fresh install.
      run.h.seconds(2.1);
    }
    EXPECT_EQ(got, c.expected);
  }
}

// A rating that falls due when its screen has no rating panel (the player left the level-complete
// screen inside its delay): that request's turn is used up with a log line and shows nothing,
// "rated" stays "false" so a later launch offers the rating again, and the next request is an
// ordinary advert turn.
TEST(AdHub, ARatingDueWithNoPanelOnScreenUsesUpItsTurnAndTheNextRequestIsAnAdvert) {
  Launch run(adverts({{"ProirtyOrder", "A"}, {"NeedRate", "yes"}, {"Ratenum", "2"}}));
  run.start();
  EXPECT_EQ(run.request("LS"), "") << "the first request of a run starts the gap";
  run.h.seconds(2.1);
  EXPECT_EQ(run.request("LC"), "") << "the rating's turn, with no panel to open";
  EXPECT_TRUE(run.h.log.has("VentroData: a rating is due but there is no rating panel in this scene"));
  // The request was counted although nothing opened. The next one makes it 3, so the rating is not
  // due again in this run even with a panel present.
  EXPECT_EQ(run.hub().TempCount, 2);
  EXPECT_EQ(run.h.prefs.getString(keys::rated), "false");
  run.h.seconds(2.1);
  run.addRatingPanel();
  EXPECT_EQ(run.request("LC"), "A") << "past the rating count, a panel on screen does not matter";
}

TEST(AdHub, TwoQuickRequestsBothDecideWithTheLaterPlacement) {
  struct Case {
    const char* first;
    const char* second;
    bool rating;  // the second call, at the rating count, sees "LC"
  };
  // The page is kept in one field that the second call overwrites, while both delayed decisions
  // still run. At the second, the count is 2: LC then LS reads "LS" and gives no rating, LS then
  // LC reads "LC" and opens the panel.
  for (const Case& c : {Case{"LC", "LS", false}, Case{"LS", "LC", true}}) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    Launch run(adverts({{"NeedRate", "yes"}, {"Ratenum", "2"}}));
    run.start();
    run.addRatingPanel();
    run.hub().Show_Ad(0.5f, c.first);
    run.hub().Show_Ad(0.5f, c.second);
    // The page changes at the call itself, not when the delay is over.
    EXPECT_EQ(run.hub().Ad_Mpage, c.second);
    run.h.seconds(0.6);
    EXPECT_EQ(run.hub().TempCount, 2) << "two calls ran";
    EXPECT_EQ(run.panel->activeSelf(), c.rating);
  }
}

// 0.05 stores the page but schedules no decision, while 0.1 is enough to schedule one. The count
// of 1 at the end therefore belongs to the second request alone, which waited out the five frozen
// seconds and ran once time moved again.
TEST(AdHub, ADelayUnderATenthOfASecondSwitchesThePlacementOffAndFrozenTimeHoldsTheRest) {
  Launch run(adverts());
  run.start();
  run.hub().Show_Ad(0.05f, "LC");
  EXPECT_EQ(run.hub().Ad_Mpage, "LC");
  EXPECT_FALSE(run.hub().isInvoking("CallMyAds"));

  run.h.world.timeScale = 0;  // the pause button asks, then freezes the game
  run.hub().Show_Ad(0.1f, "LS");
  run.h.seconds(5);
  EXPECT_EQ(run.hub().TempCount, 0);
  run.h.world.timeScale = 1;
  run.h.seconds(0.2);
  EXPECT_EQ(run.hub().TempCount, 1);
}

TEST(AdHub, TheFirstConfiguredLaunchWritesItsDefaultsInOrderAndDecidesTheAdvertsForGood) {
  struct Case {
    const char* isinSale;
    const char* adsbuyed;
  };
  // The comparison is exact: "no" alone stores adsbuyed as "yes", and "No" or "false" leave the
  // adverts on like "yes" does.
  for (const Case& c : {Case{"no", "yes"}, Case{"yes", "no"}, Case{"false", "no"}, Case{"No", "no"}}) {
    SCOPED_TRACE(c.isinSale);
    DeviceStore device;
    {
      // Lives in a block of its own, so the first run has ended completely before the next one is
      // built on the same store.
      Launch first(adverts({{"isinSale", c.isinSale}, {"ProirtyOrder", "A"}}), &device);
      first.start();
      EXPECT_EQ(hubWrites(device),
                (std::vector<std::string>{"adsbuyed", "rated", "themeno", "arcademode", "selectedgameplay"}));
      EXPECT_EQ(device.getString(keys::adsbuyed), c.adsbuyed);
      EXPECT_EQ(device.getString(keys::rated), "false");
      EXPECT_EQ(device.getInt(keys::themeno), 1);
      // The value checked next is zero, which could not be told from an unset key by itself, so
      // the key's presence is checked as well.
      EXPECT_TRUE(device.hasKey(keys::arcademode));
      EXPECT_EQ(device.getInt(keys::arcademode), 0);
      EXPECT_EQ(device.getInt(keys::selectedgameplay), 1);
    }
    // Forgets the list of writes but not the stored values, so what follows belongs to the later
    // launch.
    device.writes.clear();
    // Whatever later configurations say, the first one's verdict stands.
    Launch later(adverts({{"ProirtyOrder", "A"}}), &device);
    // This configuration says isinSale "yes", which on a fresh install would turn the adverts on;
    // after a first launch with "no" they must stay off.
    later.start();
    EXPECT_TRUE(hubWrites(device).empty()) << "a later launch rewrites none of them";
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) {
      got.push_back(later.request("LF"));
      later.h.seconds(2.1);
    }
    // A later launch can show from its first request, so with the gap waited out all three
    // requests have the same outcome.
    const std::string shown = std::string(c.adsbuyed) == "no" ? "A" : "";
    EXPECT_EQ(got, (std::vector<std::string>{shown, shown, shown}));
  }
}

TEST(AdHub, TheBannerComesSixSecondsAfterTheConfigurationWhenAskedFor) {
  for (const char* showads : {"yes", "no"}) {
    SCOPED_TRACE(showads);
    Launch run(Records{{"showads", showads}});
    // Opens the scene directly because start() would run past the six seconds measured here. The
    // moment IsNetAvailable turns true serves as the zero point.
    run.h.open(scenes::StartPosition);
    ASSERT_TRUE(run.h.runUntil([] { return JsonReader::IsNetAvailable.get(); }, 2));
    auto hubBanners = [&] {
      // The pointers belong to the doubles and stay usable as long as `run` does.
      std::vector<test::RecordingBanner*> out;
      for (const auto& b : run.doubles.ads.banners)
        if (b->adUnitId() == "hub-banner") out.push_back(b.get());
      return out;
    };
    run.h.seconds(5.8);
    EXPECT_TRUE(hubBanners().empty());
    // 5.8 s and then 0.4 s put the two checks at 5.8 s and 6.2 s, on either side of the six
    // seconds.
    run.h.seconds(0.4);
    std::vector<test::RecordingBanner*> banners = hubBanners();
    ASSERT_EQ(banners.size(), std::string(showads) == "yes" ? 1u : 0u);
    if (!banners.empty()) {
      EXPECT_EQ(banners[0]->size(), (platform::AdSize{468, 60}));
      EXPECT_EQ(banners[0]->position(), platform::AdPosition::Top);
      EXPECT_EQ(banners[0]->loads, 1);
    }
  }
}

TEST(AdHub, AGapFromTheConfigurationRestartsTheRunningCountdown) {
  Launch run(Records{{"AddtoAddDelay", "30"}});
  run.h.open(scenes::StartPosition);
  ASSERT_TRUE(run.h.runUntil([] { return JsonReader::IsNetAvailable.get(); }, 2));
  EXPECT_FLOAT_EQ(VentroData::hub().MAddDelay, 30);
  // The countdown is already running when the test notices the configuration, so it may be up to
  // two frames below 30.
  EXPECT_NEAR(run.hub().Addtoadddelay, 30, 2 * Harness::kFrame);
  EXPECT_TRUE(run.hub().CanShowAd) << "the configuration does not close the gap itself";
}

TEST(AdHub, TheVideoNetworkIsStartedOnceWhereItIsSupported) {
  struct Case {
    const char* name;
    bool supported;
    bool initialized;
    size_t inits;
  };
  for (const Case& c : {Case{"supported", true, false, 1}, Case{"not supported", false, false, 0},
                        Case{"already started", true, true, 0}}) {
    SCOPED_TRACE(c.name);
    Launch run(Records{});
    // Set before the start, because the hub asks the network about both during the launch. It
    // starts the network only if it is supported and not yet running.
    run.doubles.video.supported = c.supported;
    run.doubles.video.initialized = c.initialized;
    run.start();
    ASSERT_EQ(run.doubles.video.inits.size(), c.inits);
    if (c.inits) {
      EXPECT_EQ(run.doubles.video.inits[0].gameId, "1234567");
      EXPECT_FALSE(run.doubles.video.inits[0].testMode);
    }
  }
}

TEST(AdHub, MoreGamesOpensTheSecondPromotedAppAndTheRewardRotationOnlyNamesItsNetwork) {
  Launch run(Records{{"RewardProirtyOrder", "U_A"}, {"showexternalad2", "com.groundworks.harbour"}});
  run.h.open(scenes::StartPosition);
  // One frame is enough for the hub to start and publish itself, while the configuration's app is
  // not in place yet, so the first click opens the default "false".
  run.h.frames(1);
  // The reference stays good across the scene changes below, since the hub's object is kept alive
  // from scene to scene.
  VentroData& hub = run.hub();
  hub.moregames_click();  // before the configuration
  ASSERT_GE(run.h.runUntilScene(scenes::MenuNew, 5), 0);
  hub.moregames_click();
  EXPECT_EQ(run.h.urlOpener.opened(),
            (std::vector<std::string>{"market://details?id=false", "market://details?id=com.groundworks.harbour"}));

  // Clears the launch's own lines so that the log holds just the names the rotation writes.
  run.h.log.clear();
  // Three calls on the order U_A give U, A and, back at the start, U. The argument 1 selects
  // Health_reward, and neither network is asked to show anything.
  for (int i = 0; i < 3; ++i) hub.ShowReward_order(1);
  EXPECT_EQ(hub.CurrentRewardType, VentroData::RewardType_enum::Health_reward);
  std::vector<std::string> named;
  for (const auto& line : run.h.log.lines()) named.push_back(line.text);
  EXPECT_EQ(named, (std::vector<std::string>{"U", "A", "U"}));
  EXPECT_EQ(run.doubles.ads.shows(), 0);
  EXPECT_TRUE(run.doubles.video.shows.empty());
}

}  // namespace
