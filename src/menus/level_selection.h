// The level selection: twenty level buttons behind locks, the list scrolled to the newest
// unlocked level, and the screen's entrance and advert request.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

// The level buttons' handlers and the lock icons of levels 2 to 20.
class Levelbtns : public eng::Behaviour {
 public:
  static constexpr int kLevels = 20;
  // Entry k is the lock of level k + 2; level 1 has none.
  std::vector<eng::GameObject*> Locks;

  Levelbtns();
  void Start() override;
  // Starts level n through the loading screen if it is unlocked; level 1 always is.
  void playLevel(int n);
  void Home();
  void Store();
  void More();
  // Hides the locks of the unlocked levels.
  void CheckLocks();
};

// A second lock display with one named lock per level 2 to 20.
class levellocksnew : public eng::Behaviour {
 public:
  // Lock[2] .. Lock[20] are Lock2 .. Lock20; entries 0 and 1 are unused.
  std::array<eng::GameObject*, Levelbtns::kLevels + 1> Lock{};
  void Start() override;
};

// Scrolls the level list so that the newest unlocked level's button is in view.
class LsContentPosition : public eng::Behaviour {
 public:
  // The width of one level button's slot in the list.
  static constexpr int kSlot = 575;
  void Start() override;
};

// The screen's entrance: the title drops in, the buttons rise; then the advert request, except
// on the first visit after the first start of the app.
class Levelselanim : public eng::Behaviour {
 public:
  eng::GameObject *Title = nullptr, *home = nullptr, *store = nullptr, *more = nullptr;
  void Start() override;
};

// Snap scrolling of a horizontal list: the entry nearest the scrollbar's value grows, the others
// shrink, and the list glides onto the nearest entry once the finger is lifted.
class SwipeMenu : public eng::Behaviour {
 public:
  eng::GameObject* scrollbar = nullptr;
  float scroll_pos = 0;
  std::vector<float> pos;
  void Update() override;
};

// Drag scrolling of a panel along one axis, from touches.
class SwipeScript : public eng::Behaviour {
 public:
  eng::GameObject* _target = nullptr;
  float _min = 0, _max = 0;
  eng::Vec3 _targetVal;
  float kk_speed = 1;
  bool forMobile = false;
  bool horizontal = true;

  void Start() override;
  void Update() override;
};
