// Not a check: a tool for looking at what the phone would draw over the game. It opens a scene,
// lets it settle, puts one platform screen over it and writes a PNG from a real window:
//
//   GW_OVERLAY=interstitial|video|banner|dialog|toast|rating|promotion GW_SHOT_PATH=/tmp/ad.png
//   GW_SHOT_SCENE=MenuNew (under the overlay; the rating panel always sits on Finish)
//   GW_SHOT_STARS=4 (rating: the star tapped, 1 to 5; GW_SHOT_SUBMIT=1 submits it)
//   GW_SHOT_VIDEO_AT=2.5 (video: seconds into it)  GW_SHOT_SIZE=1280x720
//   xvfb-run -a -s "-screen 0 1920x1080x24" ./game_tests --gtest_also_run_disabled_tests
//       --gtest_filter=OverlayShot.DISABLED_Capture
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/settings.h"
#include "engine/app/window_app.h"
#include "engine/core/world.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/menus/rate_manager.h"
#include "src/platform/ads.h"
#include "src/platform/android.h"
#include "src/platform/dialog.h"
#include "src/scenes/overlays.h"
#include "src/scenes/prefabs/rating_panel.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/services/game_promotion.h"
#include "src/state/prefs_keys.h"
#include "tests/game/platform_servers.h"
#include "tests/support/harness.h"

namespace {

std::string env(const char* name, const char* fallback = "") {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// A promotion picture: a yellow crane on a sky, drawn in code.
std::shared_ptr<platform::Picture> cranePicture() {
  auto p = std::make_shared<platform::Picture>();
  p->width = 256;
  p->height = 256;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      float t = float(y) / 255;
      uint8_t r = uint8_t(60 + 150 * t), g = uint8_t(120 + 60 * t), b = uint8_t(220 - 80 * t);
      bool mast = x > 70 && x < 86 && y > 40;
      bool jib = y > 40 && y < 54 && x > 40 && x < 230;
      bool cable = x > 196 && x < 200 && y > 54 && y < 150;
      bool load = x > 170 && x < 226 && y > 150 && y < 172;
      bool ground = y > 220;
      if (ground) r = 120, g = 84, b = 50;
      if (mast || jib) r = 255, g = 194, b = 26;
      if (cable) r = g = b = 40;
      if (load) r = 233, g = 71, b = 46;
      p->rgba.insert(p->rgba.end(), {r, g, b, 255});
    }
  return p;
}

TEST(OverlayShot, DISABLED_Capture) {
  platform_test::TestSettings settings;
  test::Harness h;
  platform::DesktopAds ads;
  platform::DesktopVideoAds video;
  platform::DesktopDialogs dialogs;
  platform::installAds(&ads);
  platform::installVideoAds(&video);
  platform::installDialogs(&dialogs);
  platform::toasts().clear();
  const std::string what = env("GW_OVERLAY", "interstitial");
  Loading::levelName = "LevelSelection";
  h.prefs.setInt(keys::CurrentLevel, 3);
  h.prefs.setInt(keys::TotalLevelsUnlocked, 4);

  if (what == "promotion") {
    settings.set("remote.game_url", "https://config.test/game.json");
    settings.set("remote.common_url", "https://config.test/common.json");
    h.http.answer("https://config.test/common.json", 200, R"({"d":[]})");
    h.http.answer(
        "https://config.test/game.json", 200,
        R"({"d":[{"mkey":"needMenuAd","mvalues":"yes"},{"mkey":"showexternalad","mvalues":"com.groundworks.cranes"},)"
        R"({"mkey":"externalimage","mvalues":"https://cdn.test/promo.png"},)"
        R"({"mkey":"addtitle","mvalues":"Groundworks Cranes"},)"
        R"({"mkey":"infomsg","mvalues":"Lift steel beams onto the tower, level after level. Free to play!"}]})");
    h.http.answer("https://cdn.test/promo.png", 200, "later");
    h.open(scenes::StartPosition);
    ASSERT_TRUE(h.runUntil([] { return GamePromotion::mee && GamePromotion::mee->GamePromotion_obj->activeSelf(); }, 3));
    GamePromotion::mee->GameInfoImage = cranePicture();
    dialogs.answer(false);  // the gift offer that every launch opens
  } else if (what == "rating") {
    h.open(scenes::Finish);
    RateManager* rating = prefab::buildRatingPanel(kit::makeCanvas("RatingCanvas", 50));
    h.seconds(2);
    rating->Rateobjj->setActive(true);
    int stars = std::atoi(env("GW_SHOT_STARS", "0").c_str());
    if (stars > 0) rating->RateCount(stars - 1);
    if (env("GW_SHOT_SUBMIT") == "1") rating->OnSubmitRate();
  } else {
    h.open(env("GW_SHOT_SCENE", "MenuNew"));
    overlays::buildDesktopOverlays();  // as the start scene leaves it
    h.seconds(2);
    const eng::Settings& s = eng::Settings::get();
    if (what == "interstitial") {
      auto i = ads.createInterstitial(s.value("ads.test_interstitial_unit"));
      i->loadAd({});
      i->show();
    } else if (what == "banner") {
      static std::shared_ptr<platform::BannerView> banner;
      banner = ads.createBanner(s.value("ads.test_banner_unit"), platform::AdSize::standardBanner(),
                                platform::AdPosition::Top);
      banner->loadAd({});
    } else if (what == "video") {
      video.initialize("1234567", true);
      video.show("video");
      h.seconds(std::atof(env("GW_SHOT_VIDEO_AT", "2.5").c_str()));
    } else if (what == "dialog") {
      dialogs.show("Claim Gift", "Get Groundworks Cranes free: install it and your gift is waiting.", "Install",
                   "Later", {});
    } else if (what == "toast") {
      platform::Toast::makeText(platform::currentActivity(), "Level saved", platform::Toast::LENGTH_SHORT).show();
    }
  }
  h.frames(1);

  eng::WindowOptions window;
  std::sscanf(env("GW_SHOT_SIZE", "1280x720").c_str(), "%dx%d", &window.width, &window.height);
  window.screenshotPath = env("GW_SHOT_PATH", "/tmp/overlay.png");
  window.screenshotAtSeconds = 0;  // the next frame: a covered game's clock stands still
  EXPECT_EQ(eng::runWindowed(h.world, window), 0);

  platform::installAds(nullptr);
  platform::installVideoAds(nullptr);
  platform::installDialogs(nullptr);
  platform::toasts().clear();
}

}  // namespace
