// The loading screen: callers put the target scene's name in `levelName` and load "Loading";
// once the target is available it waits two seconds of game time and opens it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

class Loading : public eng::Behaviour {
 public:
  // The scene the loading screen opens next; every caller sets it just before loading "Loading".
  static inline eng::RunStatic<std::string> levelName{"Loading"};

  void Update() override;

  // 0 to 1 over the wait, for the screen's progress bar.
  float progress() const;
  bool waiting() const { return waitStarted_; }

 private:
  eng::Routine waitAndLoad();
  bool waitStarted_ = false;
  bool reportedMissing_ = false;
  double waitBegan_ = 0;
};

// Goes through the loading screen to `scene`: the one way every menu and level change is made.
void goThroughLoading(std::string_view scene);
