// The star-rating prompt: five stars, submit and close. Four or five stars send the player to
// the game's store page and are never asked for again; every chosen rating is also mailed to us
// as feedback (MailHandler). The hub opens the prompt by activating `Rateobjj`, which Start
// publishes as VentroData::hub().RatePanel.
//
// The panel's widgets (prefab::buildRatingPanel) show `starImage` and `submitBtns`.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "engine/render/color.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

class RateManager : public eng::Behaviour {
 public:
  struct StarImage {
    eng::Color color = eng::Color::white();
  };
  struct Button {
    bool interactable = false;
  };
  static constexpr eng::Color kChosen = eng::Color::white();
  static constexpr eng::Color kNotChosen{0.5f, 0.5f, 0.5f, 1};

  // The five stars, left to right.
  std::array<StarImage, 5> starImage;
  Button submitBtns;
  // Set in the scene: the star part of the panel, hidden on submit; and the whole panel.
  eng::GameObject* RateHolder = nullptr;
  eng::GameObject* Rateobjj = nullptr;
  // Set in the scene, optional: the star icons and the submit button on screen. They show
  // starImage and submitBtns from the start and after every choice.
  std::array<eng::Ref<eng::Image>, 5> starIcons;
  eng::Ref<eng::Button> submitButton;
  // Stars chosen, 1 to 5; 0 until the first choice of the run. Never reset within a run.
  static inline eng::RunStatic<int> RateCountt{0};
  static inline eng::RunStatic<RateManager*> mee{nullptr};

  RateManager();
  void Start() override;
  void OnDestroy() override;

  // Star `num` + 1 was tapped (0 to 4): that many stars light up and submit becomes possible.
  void RateCount(int num);
  void OnSubmitRate();
  void CloseRate();

 private:
  // For the star buttons, which pass their index as text.
  void rateCountText(const std::string& num);
  void showOnWidgets();
};
