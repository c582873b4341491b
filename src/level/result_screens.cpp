#include "src/level/result_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/level/demo.h"
#include "src/level/time_manager.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

// The screens' elements come in with the exponential ease-in: move-froms from a world height,
// taking the default second, and scale-froms from nothing.
void dropFrom(eng::GameObject* o, float y, float delay) {
  // The given y is where the move begins, so 1500 brings an object down to its place and -1500
  // brings it up.
  if (o) eng::tween::moveFrom(o, {.y = y, .delay = delay, .ease = eng::Ease::easeInExpo});
}

void popFrom(eng::GameObject* o, float time, float delay) {
  if (o) eng::tween::scaleFrom(o, {.x = 0, .y = 0, .time = time, .delay = delay, .ease = eng::Ease::easeInExpo});
}

void moreGames() {
  if (VentroData* hub = VentroData::hub().mee) hub->moregames_click();
  eng::logInfo("More....");
}

void askForAdvert(float delay, const char* page) {
  if (DemoMode::running) return;  // nobody is playing: nobody to show an advert to
  if (VentroData* hub = VentroData::hub().mee) hub->Show_Ad(delay, page);
}

}  // namespace

std::string timeUsedText(int used, int limit) {
  if (limit <= 0) return "";
  auto clock = [](int s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return std::string(buf);
  };
  return "Time " + clock(std::clamp(used, 0, limit)) + " of " + clock(limit);
}

// Whole seconds used as the countdown showed them: the limit less the seconds left, rounded up
// as the timer rounds them, so "01:07" left of 2:30 reads 1:23 used.
std::string lastTimeUsedText() {
  const Countdown& c = TimeManager::countdown();
  int limit = int(std::lround(c.limit));
  return timeUsedText(limit - int(std::ceil(std::max(0.0f, c.guiTime))), limit);
}

Levelfinishbtns::Levelfinishbtns() {
  method("Home", &Levelfinishbtns::Home);
  method("Next", &Levelfinishbtns::Next);
  method("Retrybtn", &Levelfinishbtns::Retrybtn);
  method("More", &Levelfinishbtns::More);
}

void Levelfinishbtns::creditLevel() {
  int c = prefs().getInt(keys::CurrentLevel);
  int u = prefs().getInt(keys::TotalLevelsUnlocked);
  // The counter only grows: with 5 unlocked, finishing level 5 stores 6, while replaying level 3
  // leaves 5 as it is.
  if (c >= u) prefs().setInt(keys::TotalLevelsUnlocked, c + 1);
}

// The progress is saved before the screen's first frame, whatever the player does next.
void Levelfinishbtns::Awake() { creditLevel(); }

void Levelfinishbtns::Start() {
  dropFrom(Title, 1500, 0.05f);
  popFrom(star2, 0.4f, 0.01f);
  popFrom(Star1, 0.4f, 0.15f);
  popFrom(star3, 0.4f, 0.25f);
  dropFrom(next, -1500, 0.4f);
  dropFrom(home, -1500, 0.6f);
  dropFrom(more, -1500, 0.8f);
  dropFrom(Retry, -1500, 0.8f);
  askForAdvert(VentroData::hub().AddDelay_lc, "LC");
}

void Levelfinishbtns::Home() { goThroughLoading(scenes::MenuNew); }
void Levelfinishbtns::Next() { goThroughLoading(scenes::LevelSelection); }
void Levelfinishbtns::Retrybtn() { goThroughLoading(scenes::MainLevel); }
void Levelfinishbtns::More() { moreGames(); }

failbtns::failbtns() {
  method("Home", &failbtns::Home);
  method("Retry", &failbtns::Retry);
  method("More", &failbtns::More);
  method("Store", &failbtns::Store);
}

void failbtns::Start() {
  dropFrom(Title, 1500, 0.2f);
  dropFrom(retry, -1500, 0.4f);
  dropFrom(home, -1500, 0.6f);
  dropFrom(more, -1500, 0.8f);
  dropFrom(store, -1500, 0.8f);
  askForAdvert(VentroData::hub().AddDelay_lf, "LF");
}

void failbtns::Home() { goThroughLoading(scenes::MenuNew); }
void failbtns::Retry() { goThroughLoading(scenes::MainLevel); }
void failbtns::More() { moreGames(); }
void failbtns::Store() { goThroughLoading(scenes::Store); }
