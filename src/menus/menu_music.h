// The menus' music: on while a front-end screen is open. Passing from one such screen to the
// next keeps it going (the old screen's stop and the new one's start fall in the same frame);
// a level fades it out.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "src/menus/menu_loop.h"

class MenuMusic : public eng::Behaviour {
 public:
  void OnEnable() override {
    eng::Audio::setTune(makeMenuLoop);
    eng::Audio::setMusic(true);
  }
  void OnDisable() override { eng::Audio::setMusic(false); }
};
