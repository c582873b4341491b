// The ad hub of the start scene, alive for the whole run: screens ask it for adverts with a
// placement code and a delay, and every more-games button opens the promoted app's store page
// through it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

class VentroData : public eng::Behaviour {
 public:
  static inline eng::RunStatic<VentroData*> mee{nullptr};

  // Delays the screens pass with their placement codes, seconds; set by the configuration.
  static inline eng::RunStatic<float> AddDelay_lc{1.0f};
  static inline eng::RunStatic<float> AddDelay_ls{1.0f};
  static inline eng::RunStatic<float> AddDelay_lf{1.0f};
  // Package of the second promoted app, the target of every more-games button.
  static inline eng::RunStatic<std::string> MenuAd2Url{"false"};

  // Placement code of the latest advert request: "LS", "LC" or "LF".
  std::string Ad_Mpage = "LS";
  // The store link built by the latest more-games press.
  std::string moregamesUrl;

  VentroData();
  void Start() override;
  void OnDestroy() override;

  // Records the placement and decides on an advert `Ad_delay` seconds of game time later; a
  // delay under 0.1 s switches the placement off.
  void Show_Ad(float Ad_delay, const std::string& Ad_page);
  // Opens the store page of the second promoted app.
  void moregames_click();
  // The delayed advert decision.
  void CallMyAds();
};
