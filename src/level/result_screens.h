// The level-complete and level-failed screens: fly the title and buttons in, ask the ad hub for
// an advert, and lead home, to a retry, to more games, on or to the store. The complete screen
// also unlocks the next level.
#pragma once

#include <string>

#include "engine/core/component.h"

class Levelfinishbtns : public eng::Behaviour {
 public:
  eng::GameObject *Title = nullptr, *next = nullptr, *home = nullptr, *more = nullptr, *Retry = nullptr,
                  *Star1 = nullptr, *star2 = nullptr, *star3 = nullptr;

  Levelfinishbtns();
  void Awake() override;
  void Start() override;
  void Home();
  void Next();
  void Retrybtn();
  void More();

  // Raises the unlocked-levels counter when the completed level was the highest unlocked one.
  static void creditLevel();
};

class failbtns : public eng::Behaviour {
 public:
  eng::GameObject *Title = nullptr, *retry = nullptr, *home = nullptr, *more = nullptr, *store = nullptr;

  failbtns();
  void Start() override;
  void Home();
  void Retry();
  void More();
  void Store();
};

// The end screens' line of the time the level took: "Time 1:23 of 2:30" for `used` seconds of a
// `limit`, both whole seconds; "" when no limit is known (no level was timed).
std::string timeUsedText(int used, int limit);
// The same for the countdown of the level just played, as its timer left it.
std::string lastTimeUsedText();
