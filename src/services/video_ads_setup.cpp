/*
 * Reads the game id on construction and, at Start(), initialises the video network if supported
 * and not yet initialised.
 */
#include "src/services/video_ads_setup.h"

#include "engine/app/settings.h"
#include "src/platform/ads.h"

VideoAdsSetup::VideoAdsSetup() : GameId(eng::Settings::get().value("ads.video_game_id")) {}

void VideoAdsSetup::Start() {
  platform::VideoAds& video = platform::videoAds();
  if (video.isSupported() && !video.isInitialized()) video.initialize(GameId, testMode);
}
