#include "src/scenes/hud/level_panels.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/machines/obstacles.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/hud/sprites.h"
#include "src/state/run_options.h"

namespace hud {

Box warningPanelBox(CardSide side) {
  // A compact card over the sky above the far road: the vehicle, the road ahead, the traffic
  // crossing it and every control stay in sight, and its OK is far from the pedals. At the left
  // it stands under the health bar; at the right under the pause button, in the corner map's
  // place (the map folds away while the card is up), clear of the guide arrow at the centre.
  const float w = 448, h = 112;
  if (side == CardSide::Right) return {W - kMargin - w / 2, H - kTopStrip - 92 - 14 - h / 2, w, h};
  return {kMargin + w / 2, H - kTopStrip - 64 - 8 - h / 2, w, h};
}

// Takes the caution card down by itself a few seconds after it comes up, while a thin bar along
// its foot runs out; its OK closes it at once. Game time: it waits while the game is paused.
// Where the level shows a task bar under the health bar, the card comes up under that instead.
class CautionCardTimer : public eng::Behaviour {
 public:
  static constexpr float kShowSeconds = 6;
  static constexpr float kTaskRow = 74;  // the task bar's row under the health bar
  eng::Image* runOut = nullptr;
  eng::Vec3 rest;            // the card's place with no task bar
  bool underHealth = true;  // it stands in the left column, where the task bar is

  void OnEnable() override {
    shown_ = 0;
    eng::GameObject* task = eng::GameObject::find("Health2");
    bool below = underHealth && task && task->activeInHierarchy();
    transform().setLocalPosition(rest - eng::Vec3{0, below ? kTaskRow : 0, 0});
  }
  void Update() override {
    shown_ += eng::Time::deltaTime();
    if (runOut) runOut->fillAmount = std::max(0.0f, 1 - shown_ / kShowSeconds);
    if (shown_ >= kShowSeconds) gameObject().setActive(false);
  }

 private:
  float shown_ = 0;
};

// Folds the corner map away while a card standing in its place is up, and brings it back after.
// A player who opens the map meanwhile keeps it.
class CardMapFold : public eng::Behaviour {
 public:
  eng::GameObject* card = nullptr;

  void Update() override {
    bool up = card && card->activeSelf();
    if (folded_ && map_ && map_->activeSelf()) folded_ = false;  // the player opened it
    if (up && !folded_) {
      if (!map_) map_ = eng::GameObject::find("CornerMap");
      if (map_ && map_->activeSelf() && !shownOnce_) map_->setActive(false), folded_ = true;
      shownOnce_ = true;
    }
    if (!up) {
      if (folded_ && map_) map_->setActive(true);
      folded_ = shownOnce_ = false;
    }
  }
  void OnDestroy() override {
    if (folded_) runOptions().cornerMapShown = true;  // the fold was ours, not the player's choice
  }

 private:
  eng::GameObject* map_ = nullptr;
  bool folded_ = false, shownOnce_ = false;
};

}  // namespace hud

eng::GameObject* buildWarningPanel(eng::GameObject* canvas, WarningScript* zone, const std::string& text,
                                   CardSide side) {
  using namespace hud;
  const Box box = warningPanelBox(side);
  eng::GameObject* panel =
      kit::anchor(kit::element(canvas, "WarningPanel", box), side == CardSide::Left ? kTopLeft : kTopRight);
  kit::panel(panel, "Edge", {0, 0, box.w, box.h}, colors::Orange, 18);
  kit::gradient(panel, "Back", {0, 0, box.w - 8, box.h - 8}, colors::Panel, colors::Dark, 14)->raycastTarget = false;
  const float left = -box.w / 2;
  sprite(panel, "Sign", {left + 30, 16, 36, 32}, cautionSprite());
  const float textW = 300, textX = left + 54 + textW / 2;  // the column between the sign and the button
  kit::label(panel, "Caution", "CAUTION", kit::kMinHudText, {textX, 37, textW, 22}, colors::Yellow,
             eng::TextAlign::Left);
  eng::Text* message =
      kit::label(panel, "Message", text, kit::kMinHudText, {textX, -7, textW, 76}, colors::Light, eng::TextAlign::Left);
  message->wrap = true;
  kit::ButtonStyle ok;
  ok.fontSize = 26;
  kit::button(panel, "WarningOK", "OK", {box.w / 2 - 50, 4, 84, 84}, zone, "Helpbtn", {}, ok);
  // The striped top edge of a caution, and along the foot the bar of the time the card has left.
  kit::stripes(panel, "Stripes", {0, box.h / 2 - 3, box.w - 60, 4}, 4)->raycastTarget = false;
  eng::Image* runOut = kit::bar(panel, "CautionRunOut", {0, -box.h / 2 + 11, box.w - 36, 8},
                                {.back = colors::Dark, .fill = colors::Orange});
  runOut->raycastTarget = false;
  auto* timer = panel->addComponent<CautionCardTimer>();
  timer->runOut = runOut;
  timer->rest = panel->transform().localPosition();
  timer->underHealth = side == CardSide::Left;
  if (side == CardSide::Right) canvas->addComponent<CardMapFold>()->card = panel;
  if (zone) zone->outhelp = panel;
  panel->setActive(false);
  return panel;
}
