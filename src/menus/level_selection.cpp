/*
 * Drives the level selection from one stored number, the count of unlocked levels. The level
 * buttons check it before they record the chosen level and go through the loading screen, two lock
 * displays hide icons by it, and the list's start position is worked out from it. The two scroll
 * behaviours do not use it: they keep their own target between frames and ease towards it in each
 * update.
 */
#include "src/menus/level_selection.h"

#include <algorithm>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/slider.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {
// Writes 1 only when the key is absent, so saved progress is never reset. Both lock displays call
// it before reading, so it does not matter which of them starts first.
void createCounterIfMissing() {
  if (!prefs().hasKey(keys::TotalLevelsUnlocked)) prefs().setInt(keys::TotalLevelsUnlocked, 1);
}
}  // namespace

// ---- Levelbtns ----

Levelbtns::Levelbtns() {
  // Each lambda captures its own copy of n, so "Level7" keeps calling playLevel(7) after the loop
  // has moved on.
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
  if (VentroData::hub().mee) VentroData::hub().mee->moregames_click();
  eng::logInfo("More..");
}

void Levelbtns::CheckLocks() {
  int t = prefs().getInt(keys::TotalLevelsUnlocked);
  // Locks[i - 1] belongs to level i + 1, hence i < t: with t = 3 the entries 0 and 1 go, the locks
  // of levels 2 and 3.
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
  // Here the index is the level number itself, so the test is n <= t: t = 3 hides Lock[2] and
  // Lock[3].
  for (int n = 2; n <= Levelbtns::kLevels; ++n)
    if (n <= t && Lock[size_t(n)]) Lock[size_t(n)]->setActive(false);
}

// ---- LsContentPosition ----

void LsContentPosition::Start() {
  // A first visit has no counter yet; it reads as the one level that is always open.
  int t = prefs().hasKey(keys::TotalLevelsUnlocked) ? prefs().getInt(keys::TotalLevelsUnlocked) : 1;
  eng::Vec3 p = transform().localPosition();
  // One slot to the left for each level past the first: t = 1 gives 0, t = 3 gives -1150.
  p.x = float(kSlot * (1 - t));
  transform().setLocalPosition(p);
}

// ---- Levelselanim ----

void Levelselanim::Start() {
  struct Entry {
    eng::GameObject* element;
    float fromY, delay;
  };
  for (Entry e : {Entry{Title, 1500, 0.1f}, Entry{home, -1500, 0.35f}, Entry{store, -1500, 0.35f},
                  Entry{more, -1500, 0.35f}})
    if (e.element) eng::tween::moveFrom(e.element, {.y = e.fromY, .delay = e.delay, .ease = eng::Ease::spring});
  // A stored 1 is used up here by turning it into 2, so the advert is skipped once and requested
  // on later visits.
  if (prefs().getInt(keys::isFirstTime) == 1) {
    prefs().setInt(keys::isFirstTime, 2);
    return;
  }
  if (VentroData* hub = VentroData::hub().mee) hub->Show_Ad(VentroData::hub().AddDelay_ls, "LS");
}

// ---- SwipeMenu ----

void SwipeMenu::Update() {
  eng::Transform& list = transform();
  int n = list.childCount();
  auto* bar = scrollbar ? scrollbar->getComponent<eng::Scrollbar>() : nullptr;
  if (n < 2 || !bar) return;  // no spacing between snap points: nothing to snap to
  pos.assign(size_t(n), 0);
  float d = 1.0f / float(n - 1);
  for (int i = 0; i < n; ++i) pos[size_t(i)] = d * float(i);

  // scroll_pos follows the bar only during a touch. After release it stays put, so the chosen
  // entry does not change while the bar closes a tenth of the remaining gap each frame. With five
  // entries d is 0.25, and a release at 0.3 glides to 0.25.
  if (eng::Input::touchCount() > 0) {
    scroll_pos = bar->value();
  } else {
    for (float p : pos)
      if (p - d / 2 < scroll_pos && scroll_pos < p + d / 2) bar->setValue(eng::lerp(bar->value(), p, 0.1f));
  }
  for (int i = 0; i < n; ++i) {
    float p = pos[size_t(i)];
    if (!(p - d / 2 < scroll_pos && scroll_pos < p + d / 2)) continue;
    eng::logWarning("Current Selected Level" + std::to_string(i));
    for (int j = 0; j < n; ++j) {
      eng::Transform* child = list.child(j);
      eng::Vec3 s = child->localScale();
      float to = j == i ? 1.2f : 0.8f;
      child->setLocalScale({eng::lerp(s.x, to, 0.1f), eng::lerp(s.y, to, 0.1f), s.z});
    }
  }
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
  // A reference into _targetVal, so the drag and the clamp below change the stored target on the
  // chosen axis alone.
  float& moving = horizontal ? _targetVal.x : _targetVal.y;
  for (const eng::Touch& t : eng::Input::touches())
    if (t.phase == eng::TouchPhase::Moved) moving += (horizontal ? t.deltaPosition.x : t.deltaPosition.y) * dt * kk_speed;
  moving = std::clamp(moving, _min, _max);
  // The cap at 1 keeps a frame longer than a quarter of a second from overshooting the target.
  _target->transform().setPosition(eng::lerp(_target->transform().position(), _targetVal, std::min(1.0f, 4 * dt)));
}
