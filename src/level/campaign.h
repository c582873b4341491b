// The campaign pilot: plays a fresh install through the real screens, the way a person would.
// It taps the main menu's Play, the newest level's card, and each result screen's Next by their
// object names, hit-tested like a finger's taps, while the autopilot drives every level. One line
// a level on the standard output: "level N: won in S s of L".
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

class CampaignPilot : public eng::Behaviour {
 public:
  // Set once every level is won (or one was lost): the run may end.
  static inline eng::RunStatic<bool> finished{false};
  // Set when a level was lost or a button could not be reached.
  static inline eng::RunStatic<bool> failed{false};

  void Awake() override;
  void Update() override;

 private:
  // One handler a screen.
  void onLevelSelection();
  void onLevelEnd(bool won);
  // Closes a dialog or an advert over the screen, as a player would; true when it tapped.
  bool dismissPopup();
  // Taps the button of that name once a touch can reach it; says why when it never can.
  void tapWhenReachable(const std::string& name);
  void stop(bool lost);

  std::string scene_;          // the scene of the last frame
  double levelOpened_ = 0;     // game time the play scene opened
  double unreachableFor_ = 0;  // real seconds the wanted button has been out of reach
  bool tapped_ = false;        // the screen's button has been tapped
};
