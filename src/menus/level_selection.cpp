#include "src/menus/level_selection.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {
void createCounterIfMissing() {
  if (!prefs().hasKey(keys::TotalLevelsUnlocked)) prefs().setInt(keys::TotalLevelsUnlocked, 1);
}
}  // namespace

// ---- Levelbtns ----

Levelbtns::Levelbtns() {
  for (int n = 1; n <= kLevels; ++n) method("Level" + std::to_string(n), [this, n] { playLevel(n); });
  method("Home", &Levelbtns::Home);
  method("Store", &Levelbtns::Store);
  method("More", &Levelbtns::More);
  method("CheckLocks", &Levelbtns::CheckLocks);
}

void Levelbtns::Start() {
  createCounterIfMissing();
  CheckLocks();
}

void Levelbtns::playLevel(int n) {
  if (n > 1 && prefs().getInt(keys::TotalLevelsUnlocked) < n) return;  // locked: nothing at all
  prefs().setInt(keys::CurrentLevel, n);
  goThroughLoading(scenes::MainLevel);
}

void Levelbtns::Home() { goThroughLoading(scenes::MenuNew); }
void Levelbtns::Store() { goThroughLoading(scenes::Store); }

void Levelbtns::More() {
  if (VentroData::mee.get()) VentroData::mee.get()->moregames_click();
  eng::logInfo("More..");
}

void Levelbtns::CheckLocks() {
  int t = prefs().getInt(keys::TotalLevelsUnlocked);
  for (int i = 1; i <= int(Locks.size()); ++i)
    if (i < t && Locks[size_t(i - 1)]) Locks[size_t(i - 1)]->setActive(false);
}

// ---- levellocksnew ----

void levellocksnew::Start() {
  createCounterIfMissing();
  int t = prefs().getInt(keys::TotalLevelsUnlocked);
  if (t == 1) {
    eng::logInfo("1 Level Unlocked");
    return;
  }
  for (int n = 2; n <= Levelbtns::kLevels; ++n)
    if (n <= t && Lock[size_t(n)]) Lock[size_t(n)]->setActive(false);
}

// ---- LsContentPosition ----

void LsContentPosition::Start() {
  // A first visit has no counter yet; it reads as the one level that is always open.
  int t = prefs().hasKey(keys::TotalLevelsUnlocked) ? prefs().getInt(keys::TotalLevelsUnlocked) : 1;
  eng::Vec3 p = transform().localPosition();
  p.x = float(kSlot * (1 - t));
  transform().setLocalPosition(p);
}

// ---- SwipeScript ----

void SwipeScript::Start() {
  forMobile = true;
  _target = &gameObject();
  _targetVal = transform().position();
  (horizontal ? _targetVal.x : _targetVal.y) = _max;
}

void SwipeScript::Update() {
  float dt = eng::Time::deltaTime();
  float& moving = horizontal ? _targetVal.x : _targetVal.y;
  for (const eng::Touch& t : eng::Input::touches())
    if (t.phase == eng::TouchPhase::Moved) moving += (horizontal ? t.deltaPosition.x : t.deltaPosition.y) * dt * kk_speed;
  moving = std::clamp(moving, _min, _max);
  _target->transform().setPosition(eng::lerp(_target->transform().position(), _targetVal, std::min(1.0f, 4 * dt)));
}
