// Starts the video ad network once per run, so that the hub's "U" turns have something to show.
#pragma once

#include <string>

#include "engine/core/component.h"

class VideoAdsSetup : public eng::Behaviour {
 public:
  // The app's seven-digit id at the video network: the setting ads.video_game_id.
  std::string GameId;
  bool testMode = false;

  VideoAdsSetup();
  void Start() override;
};
