#include "src/scenes/hud/task_done.h"

#include "engine/anim/tween.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/level/bays.h"
#include "src/scenes/hud/pieces.h"

namespace hud {

namespace {

// Shows the cue the frame a finish zone has the vehicle, once.
class TaskDoneCue : public eng::Behaviour {
 public:
  eng::GameObject* badge = nullptr;

  void Update() override {
    if (shown_ || !badge || !FinishZone::reached.get().get()) return;
    shown_ = true;
    badge->setActive(true);
    eng::tween::scaleFrom(badge, {.x = 0.3f, .y = 0.3f, .time = 0.35f, .ease = eng::Ease::easeOutBack});
    eng::Audio::playChime();
  }

 private:
  bool shown_ = false;
};

}  // namespace

void buildTaskDoneCue(GameObject* hud) {
  // Under the countdown, over the road ahead: where the eye is while driving.
  const Box box{W / 2, H - kTopStrip - 92 - 80, 330, 116};
  eng::Image* back = kit::panel(hud, "TaskDone", box, colors::Ink.withAlpha(0.82f), 48);
  back->raycastTarget = false;
  GameObject* badge = &back->gameObject();
  kit::panel(badge, "TickDisc", {-box.w / 2 + 50, 0, 72, 72}, colors::Green, 36)->raycastTarget = false;
  kit::label(badge, "Tick", "\u2713", 52, {-box.w / 2 + 50, 2, 72, 72}, colors::Light)->shadowOffset = {};
  kit::label(badge, "TaskDoneText", "Task done!", 38, {40, 14, 220, 60}, colors::Light);
  // The finish takes a few seconds to come: without this, drivers went on looking for more to do.
  kit::label(badge, "TaskDoneStop", kTaskDoneStopText, 24, {40, -30, 220, 34}, colors::Light);
  badge->setActive(false);
  hud->addComponent<TaskDoneCue>()->badge = badge;
}

}  // namespace hud
