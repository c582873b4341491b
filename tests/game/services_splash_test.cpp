// The splash scene's own adverts and the launch of a fresh install without network, as the
// headless desktop build plays it: no configuration, so no advert may reach the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "src/flow/game_configs.h"
#include "src/flow/scene_names.h"
#include "src/services/json_reader.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs_keys.h"
#include "tests/game/platform_servers.h"
#include "tests/game/services_fixture.h"

namespace {

using platform_test::TestSettings;
using services_test::Doubles;
using test::Harness;

// Plays the splash scene, and a whole launch from the start scene, against recording doubles for
// the adverts, video and dialogs, then compares what was requested with what was shown. A
// requested advert is not a shown one, so the tests count creations, loads and shows separately.
// The doubles are created after the harness and set up before a scene opens, because the scene
// starts asking for adverts as simulated time advances. GameConfigs::Instance is reached through
// its static pointer and stays usable after the menu has replaced the splash.
constexpr const char* kSplashUnit = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kSplashBanner = "ca-app-pub-3940256099942544/6300978111";

// Lists units in order of creation, whether or not the interstitial loaded or was shown.
std::vector<std::string> unitsOf(const Doubles& d) {
  std::vector<std::string> out;
  for (const auto& i : d.ads.interstitials) out.push_back(i->adUnitId());
  return out;
}

TEST(Splash, AsksForItsInterstitialAndBannerHalfASecondInAndOpensTheMenuAtOne) {
  TestSettings settings;
  Harness h;
  Doubles doubles;
  h.open(scenes::SplashPosition);
  // The two steps bracket the half second: at 0.45 s the SDK is initialized but nothing is
  // requested, and at 0.55 s both requests must be there.
  h.seconds(0.45);
  EXPECT_EQ(doubles.ads.initializeCalls, 1);
  EXPECT_TRUE(doubles.ads.interstitials.empty());
  EXPECT_TRUE(doubles.ads.banners.empty());
  h.seconds(0.1);
  ASSERT_EQ(unitsOf(doubles), std::vector<std::string>{kSplashUnit});
  EXPECT_EQ(doubles.ads.interstitials[0]->loads, 1);
  EXPECT_TRUE(doubles.ads.interstitials[0]->requests[0].keywords.empty());
  ASSERT_EQ(doubles.ads.banners.size(), 1u);
  EXPECT_EQ(doubles.ads.banners[0]->adUnitId(), kSplashBanner);
  EXPECT_EQ(doubles.ads.banners[0]->size(), platform::AdSize::standardBanner());
  EXPECT_EQ(doubles.ads.banners[0]->position(), platform::AdPosition::Top);
  EXPECT_EQ(doubles.ads.banners[0]->loads, 1);
  EXPECT_FALSE(GameConfigs::interstitialShown.get());
  EXPECT_EQ(h.scene(), scenes::Splash);
  // A negative result means the scene was not reached in time. With 0.55 s already played, the
  // limit falls at about 1.05 s.
  ASSERT_GE(h.runUntilScene(scenes::MenuNew, 0.5), 0);
  EXPECT_EQ(GameConfigs::Instance.get()->bannerView.get(), doubles.ads.banners[0].get()) << "lives on with the splash's object";
}

TEST(Splash, TheOlderAdvertCallsAlternateNetworksAndReloadAfterFortyFiveSeconds) {
  struct Case {
    const char* name;
    bool loads;
    bool videoReady;
    // One entry per ShowAd call: "A" for an interstitial, "U" for a video, empty for neither. With
    // interstitials alone, the first call uses up the loaded one, the next two show nothing, and
    // after the wait one more call is served before it runs dry again.
    std::vector<std::string> shown;  // three calls, 45 s, two calls
  };
  const std::vector<Case> cases = {
      {"both networks serve", true, true, {"A", "U", "", "U", "A"}},
      {"only interstitials", true, false, {"A", "", "", "A", ""}},
      {"only video", false, true, {"U", "U", "U", "U", "U"}},
      {"neither", false, false, {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSettings settings;
    Harness h;
    Doubles doubles;
    // Both switches must be set before the scene opens, since the splash loads its interstitial
    // half a second in.
    doubles.ads.failLoads = !c.loads;
    if (c.videoReady) doubles.video.ready.insert("Interstitial_Android");
    h.open(scenes::SplashPosition);
    h.seconds(1.5);
    GameConfigs& splash = *GameConfigs::Instance.get();
    // Compares the show counters before and after the call. If both networks showed something, the
    // result would be "AU" and match no expected entry.
    auto call = [&] {
      int primary = doubles.ads.shows();
      size_t video = doubles.video.shows.size();
      splash.ShowAd();
      return std::string(doubles.ads.shows() > primary ? "A" : "") + (doubles.video.shows.size() > video ? "U" : "");
    };
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) got.push_back(call());
    // Just past the 45 second reload, so the next calls can find a fresh interstitial.
    h.seconds(45.1);
    for (int i = 0; i < 2; ++i) got.push_back(call());
    EXPECT_EQ(got, c.shown);
  }
}

TEST(Splash, RateAndMoreGamesOpenTheStorePages) {
  TestSettings settings;
  settings.set("store.details_page_url", "https://store.test/details?id=com.groundworks.construction");
  settings.set("store.developer_page_url", "https://store.test/developer?id=Groundworks");
  Harness h;
  Doubles doubles;
  h.open(scenes::SplashPosition);
  // One frame lets the splash object start, so that Instance is set before it is used.
  h.frames(1);
  GameConfigs::Instance.get()->Rate();
  GameConfigs::Instance.get()->MoreGames();
  EXPECT_EQ(h.urlOpener.opened(), (std::vector<std::string>{"https://store.test/details?id=com.groundworks.construction",
                                                             "https://store.test/developer?id=Groundworks"}));
}

TEST(FreshInstallOffline, TheMenuOpensASecondAfterTheSplashAndNoAdvertReachesThePlayer) {
  TestSettings settings;  // no configuration addresses: the offline build
  settings.set("ads.interstitial_unit", "hub-interstitial");
  settings.set("ads.banner_unit", "hub-banner");
  settings.set("ads.video_game_id", "7654321");
  Harness h;
  Doubles doubles;
  // Set before launch, so the requests are still made and recorded but none of them ever becomes
  // loaded.
  doubles.ads.failLoads = true;  // nothing loads without network
  h.open(scenes::StartPosition);
  double splashAt = h.runUntilScene(scenes::Splash, 1);
  ASSERT_GE(splashAt, 0);
  double menuAt = h.runUntilScene(scenes::MenuNew, 3);
  ASSERT_GE(menuAt, 0);
  // Scene changes land on frame boundaries, hence the tolerance of two frames around one second.
  EXPECT_NEAR(menuAt - splashAt, 1.0, 2 * Harness::kFrame);
  EXPECT_FALSE(JsonReader::IsNetAvailable.get());

  // A minute of play: every screen asks the hub, which has no configuration to act on.
  VentroData& hub = *VentroData::hub().mee;
  // Twenty rounds of two requests, each followed by 1.5 s, make 40 requests in 60 s.
  for (int i = 0; i < 20; ++i) {
    hub.Show_Ad(VentroData::hub().AddDelay_lc, "LC");
    h.seconds(1.5);
    hub.Show_Ad(VentroData::hub().AddDelay_lf, "LF");
    h.seconds(1.5);
  }
  // Proves that the hub received and counted the requests, so the zero shows below come from its
  // decision and not from calls that never arrived.
  EXPECT_EQ(hub.TempCount, 40);
  EXPECT_TRUE(hub.AdType.empty()) << "no rotation without a configuration";
  EXPECT_EQ(doubles.ads.shows(), 0);
  EXPECT_TRUE(doubles.video.shows.empty());
  // What was asked of the SDKs is only what every launch asks for: the splash's sample units and
  // the hub's first interstitial; none of them loaded, and the hub's banner never was.
  EXPECT_EQ(unitsOf(doubles), (std::vector<std::string>{kSplashUnit, "hub-interstitial"}));
  ASSERT_EQ(doubles.ads.banners.size(), 1u);
  EXPECT_EQ(doubles.ads.banners[0]->adUnitId(), kSplashBanner);
  for (const auto& i : doubles.ads.interstitials) EXPECT_FALSE(i->isLoaded());
  EXPECT_FALSE(doubles.ads.banners[0]->isLoaded());

  for (std::string_view key : {keys::adsbuyed, keys::rated, keys::themeno, keys::arcademode, keys::selectedgameplay})
    EXPECT_FALSE(h.prefs.hasKey(key)) << key << ": no first-launch defaults without a configuration";
  // The launch itself is still recorded, and the gift dialog and video initialization below also
  // happen once without a configuration.
  EXPECT_EQ(h.prefs.getInt(keys::isFirstTime), 1);
  ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
  EXPECT_EQ(doubles.dialogs.shown[0].title, "Claim Gift");
  ASSERT_EQ(doubles.video.inits.size(), 1u);
  EXPECT_EQ(doubles.video.inits[0].gameId, "7654321");
}

}  // namespace
