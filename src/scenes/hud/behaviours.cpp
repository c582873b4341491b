/*
 * Moves the HUD's live parts by copying the state of the task, vehicle, timer and buttons into the
 * texts and images they were given. Parts left null are skipped. The pressed look and the
 * countdown take their resting position and colours in Start and work out each frame from those,
 * so nothing drifts; Start must therefore see them at rest.
 */
#include "src/scenes/hud/behaviours.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/task_progress.h"
#include "src/level/time_manager.h"
#include "src/scenes/hud/sprites.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace hud {

using eng::Vec2;
namespace colors = kit::colors;

void TurningImage::draw(eng::DrawList& out, eng::Rect r, float) const {
  if (!sprite || drawColor().a <= 0) return;
  eng::Rect s = eng::ui::canvasToScreen(r);
  eng::Vec3 right = transform().rotation() * eng::Vec3::right();
  // The angle is read from where the rotation takes the x axis: a quarter turn sends it to (0, 1),
  // giving pi/2. The corners are then turned about the centre by hand.
  float turn = std::atan2(right.y, right.x), cs = std::cos(turn), sn = std::sin(turn);
  Vec2 centre{s.x + s.width / 2, s.y + s.height / 2}, half{s.width / 2, s.height / 2};
  std::vector<eng::UiVertex> v;
  const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (Vec2 c : corners) {
    eng::UiVertex x{};
    Vec2 local{c.x * half.x, c.y * half.y};
    x.position = {centre.x + local.x * cs - local.y * sn, centre.y + local.x * sn + local.y * cs};
    x.uv = {(c.x + 1) / 2, (c.y + 1) / 2};
    x.color = drawColor().rgba8();
    x.local = local;
    x.shape = {half.x + 2, half.y + 2, 0, 0};  // no rounding: the sprite's own alpha is the shape
    x.kind = float(eng::UiShape::Image);
    v.push_back(x);
  }
  out.add(sprite.get(), v, {0, 1, 2, 0, 2, 3});
}

void TaskBar::LateUpdate() {
  // Looked up afresh each frame, so a task that appears later is picked up.
  TaskProgress* task = TaskProgress::instance.get().get();
  if (!task) return;
  if (caption) caption->text = task->caption;
  if (fill) fill->fillAmount = task->fill();
  if (icon) icon->sprite = taskSprite(task->icon);
}

void SpeedReadout::Update() {
  eng::VehicleController* v = eng::VehicleController::current();
  long kmh = v ? std::lround(v->groundSpeedKmh()) : 0;
  if (text) text->text = std::to_string(kmh);
}

void SinksWhenPressed::Start() {
  if (button && button->targetGraphic) restY_ = button->targetGraphic->transform().localPosition().y;
  if (ring) ringRest_ = ring->color;
}

void SinksWhenPressed::LateUpdate() {
  if (!button || !button->targetGraphic) return;
  eng::Transform& face = button->targetGraphic->transform();
  eng::Vec3 at = face.localPosition();
  // Measured from the resting height, not the current one, or a held button would sink further
  // each frame.
  at.y = restY_ - (button->looksPressed() ? depth : 0);
  face.setLocalPosition(at);
  if (glow) glow->setActive(button->looksPressed());
  if (ring) ring->color = button->looksPressed() ? ringLit : ringRest_;
}

void LastSeconds::Start() {
  if (text) calm = text->color;
  if (back) calmBack = back->color;
}

void LastSeconds::LateUpdate() {
  TimeManager* timer = TimeManager::countdown().instance;
  // Rounded up, so 9.2 seconds left counts as 10. No timer, or `timerfalse` set, gives -1, which
  // never warns.
  int left = timer && !timer->timerfalse ? int(std::ceil(TimeManager::countdown().guiTime)) : -1;
  bool warning = left > 0 && left <= warnFrom;
  if (warning && left != lastShown_) {
    eng::Audio::playClick();  // the tick of a second gone
    sinceTick_ = 0;
  }
  // Kept up to date outside the warning too, so the step from 11 to 10 ticks once.
  lastShown_ = left;
  // Feeds the beat, exp(-5t): near 1 at the tick, about 0.08 after half a second.
  sinceTick_ += eng::Time::deltaTime();
  // Bright at each tick, settling within the second; the plate swells with it.
  float beat = warning ? std::exp(-sinceTick_ * 5) : 0;
  if (text) text->color = warning ? eng::lerp(colors::Red, colors::Light, 0.35f * beat) : calm;
  // The plate flushes red at each tick and darkens again, so the red digits keep their contrast.
  if (back) back->color = warning ? eng::lerp(calmBack, colors::Red.withAlpha(calmBack.a), 0.5f * beat) : calmBack;
  // At most 1.1, and exactly 1 outside the warning, which also restores the size.
  float s = 1 + 0.1f * beat;
  transform().setLocalScale({s, s, 1});
}

void HelpPanelRow::LateUpdate() {
  std::vector<eng::GameObject*> shown;
  for (eng::GameObject* p : panels)
    if (p && p->activeInHierarchy()) shown.push_back(p);
  for (size_t i = 0; i < shown.size(); ++i) {
    eng::Vec3 at = shown[i]->transform().localPosition();
    // Offsets are centred on the row: one panel gets 0, two get -300 and +300 at a spacing of 600.
    // With none showing the loop does not run, so `size() - 1` is not reached at zero.
    at.x = eng::ui::kReferenceWidth / 2 + (float(i) - float(shown.size() - 1) / 2) * spacing;
    shown[i]->transform().setLocalPosition(at);
  }
}

// Has to sit on the menu's own object, since that is the one whose active state it asks about.
void PauseButtonReturns::OnDisable() {
  // Only when the menu itself is hidden; a scene being torn down leaves everything as it is.
  if (!gameObject().activeSelf() && pauseButton) pauseButton->setActive(true);
}

}  // namespace hud
