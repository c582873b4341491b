// The main menu: applies the stored sound switch, flies its elements in and leads to the level
// selection, the store, the settings, more games and the app's store page.
#pragma once

#include "engine/core/component.h"

class NewMenubtns : public eng::Behaviour {
 public:
  NewMenubtns();
  void Play();
  void Store();
  void Settings();
  void More();
  void Rateus();
  void Exitbtn();
  void AddBtn();
  void Addplaybtn();
};

class Newmenuanim : public eng::Behaviour {
 public:
  eng::GameObject *Title = nullptr, *sound = nullptr, *store = nullptr, *play = nullptr, *exit = nullptr,
                  *popup = nullptr, *rateus = nullptr;
  void Start() override;
};
