/*
 * Registers the advert and gift-offer settings in the shared eng::Settings, each with a key, a
 * default and a description; no value is read here.
 */
#include "src/platform/ads_settings.h"

#include "engine/app/settings.h"

void declareAdSettings() {
  eng::Settings& s = eng::Settings::get();
  // The hub's two units have keys of their own, apart from the splash scene's test units below, so
  // changing one pair leaves the other as it was.
  s.declare("ads.interstitial_unit", "",
            "the primary ad network's interstitial unit of the ad hub; empty loads nothing");
  s.declare("ads.banner_unit", "", "the primary ad network's banner unit of the ad hub; empty loads nothing");
  // The network's published sample units: they always serve test adverts, never paid ones.
  s.declare("ads.test_interstitial_unit", "ca-app-pub-3940256099942544/1033173712",
            "the interstitial unit the splash scene asks for (the network's sample unit)");
  s.declare("ads.test_banner_unit", "ca-app-pub-3940256099942544/6300978111",
            "the banner unit the splash scene asks for (the network's sample unit)");
  s.declare("ads.video_game_id", "", "the app's seven-digit game id at the video ad network; empty: no video adverts");
  s.declare("ads.fail_loads", "false", "make every advert load fail, as on a phone without network (desktop)");
  // The default is passed as text even for a number; the range keeps to 0 to 120.
  s.declareNumber("ads.video_seconds", "6", "how long the desktop's stand-in video advert runs before it can be closed",
                  {.min = 0, .max = 120});
  // The name is not derived from the id: promoting another app means changing both keys.
  s.declare("gift.package_id", "com.groundworks.cranes", "package id of the partner app that the \"Claim Gift\" offer promotes");
  s.declare("gift.app_name", "Groundworks Cranes", "display name of that partner app, shown in the offer");
}
