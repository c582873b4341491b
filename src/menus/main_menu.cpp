/*
 * Binds the main menu's buttons to handlers by name and prepares the screen when it starts. Play,
 * Store and Settings change scene through the loading screen, while More and Rateus pass the press
 * to a shared object if one exists. On start the stored sound switch sets the volume, then the
 * elements are tweened in.
 */
#include "src/menus/main_menu.h"

#include "engine/anim/tween.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "src/flow/game_configs.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

NewMenubtns::NewMenubtns() {
  // Callers find a handler by this text, so it has to match the name they use.
  method("Play", &NewMenubtns::Play);
  method("Store", &NewMenubtns::Store);
  method("Settings", &NewMenubtns::Settings);
  method("More", &NewMenubtns::More);
  method("Rateus", &NewMenubtns::Rateus);
  method("Exitbtn", &NewMenubtns::Exitbtn);
  method("AddBtn", &NewMenubtns::AddBtn);
  method("Addplaybtn", &NewMenubtns::Addplaybtn);
}

void NewMenubtns::Play() { goThroughLoading(scenes::LevelSelection); }
void NewMenubtns::Store() { goThroughLoading(scenes::Store); }
void NewMenubtns::Settings() { goThroughLoading(scenes::Settings); }

void NewMenubtns::More() {
  if (VentroData* hub = VentroData::hub().mee) hub->moregames_click();
  eng::logInfo("More...");
}

void NewMenubtns::Rateus() {
  if (GameConfigs* configs = GameConfigs::Instance.get()) configs->Rate();
  eng::logInfo("Rateus...");
}

void NewMenubtns::Exitbtn() { eng::logInfo("Exitbtn..."); }
void NewMenubtns::AddBtn() { eng::logInfo("Addbtn..."); }
void NewMenubtns::Addplaybtn() { eng::logInfo("Addplaybtn..."); }

void Newmenuanim::Start() {
  // The default is stored before it is read, so a first run has sound. Any stored text other than
  // "On" mutes the game.
  if (!prefs().hasKey(keys::Sound)) prefs().setString(keys::Sound, "On");
  eng::Audio::setVolume(prefs().getString(keys::Sound) == "On" ? 1.0f : 0.0f);
  struct Entry {
    eng::GameObject* element;
    float fromY, delay;
  };
  // The delays stagger the entrance: the title at 0.25, then sound, store and rateus, with play,
  // exit and popup last at 0.9. An element left null is skipped.
  for (Entry e : {Entry{Title, -1500, 0.25f}, Entry{sound, 5000, 0.35f}, Entry{store, 5000, 0.5f},
                  Entry{play, 5000, 0.9f}, Entry{exit, 5000, 0.9f}, Entry{popup, -2000, 0.9f},
                  Entry{rateus, 5000, 0.75f}})
    if (e.element) eng::tween::moveFrom(e.element, {.y = e.fromY, .delay = e.delay, .ease = eng::Ease::spring});
}
