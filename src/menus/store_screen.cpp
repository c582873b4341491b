/*
 * Handles the store screen's buttons, which UI events reach through the names registered in the
 * constructor, and separately starts the slide-in of its elements.
 */
#include "src/menus/store_screen.h"

#include "engine/anim/tween.h"
#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/platform/platform.h"
#include "src/services/ventro_data.h"

Storebtns::Storebtns() {
  method("Home", &Storebtns::Home);
  method("More", &Storebtns::More);
  method("Rateus", &Storebtns::Rateus);
}

void Storebtns::Home() { goThroughLoading(scenes::MenuNew); }

void Storebtns::More() {
  // Without a live hub the press does nothing but log.
  if (VentroData* hub = VentroData::hub().mee) hub->moregames_click();
  eng::logInfo("More....");
}

void Storebtns::Rateus() {
  platform::urlOpener().open(eng::Settings::get().value("store.details_page_url"));
  eng::logInfo("Rateus....");
}

void storeanim::Start() {
  struct Entry {
    eng::GameObject* element;
    // Delays do not add up: all the tweens are created in one call, so home's 1.1 counts from
    // Start, 0.6 after Title's 0.5.
    float fromX, delay;
  };
  // The title from the left, the buttons from the right: Home, then More games and Rate us together.
  for (Entry e : {Entry{Title, -1500, 0.5f}, Entry{home, 5000, 1.1f}, Entry{More, 5000, 1.5f}, Entry{rateus, 5000, 1.5f}})
    if (e.element) eng::tween::moveFrom(e.element, {.x = e.fromX, .delay = e.delay, .ease = eng::Ease::spring});
}
