// The store screen: its title and three buttons slide in sideways; Home leads back to the main
// menu, More games opens the promoted app's store page and Rate us this app's own page.
#pragma once

#include "engine/core/component.h"

class Storebtns : public eng::Behaviour {
 public:
  Storebtns();
  void Home();
  void More();
  // Opens this app's store page (the store.details_page_url setting), with or without the
  // splash scene's component.
  void Rateus();
};

class storeanim : public eng::Behaviour {
 public:
  eng::GameObject *Title = nullptr, *home = nullptr, *More = nullptr, *rateus = nullptr;
  void Start() override;
};
