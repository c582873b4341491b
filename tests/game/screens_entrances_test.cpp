// How the menu, the level selection and the result screens bring their elements in: each from its
// own distance, after its own delay, along its own ease, frame by frame, to where the scene has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "src/flow/scene_names.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using eng::Ease;

enum class Entry { Drop, Pop };  // a move from a height (y) back home; a scale from nothing to its own

struct Entrance {
  const char* element;
  Entry kind;
  float from;  // Drop: the height it starts at (canvas pixels); Pop: the scale it starts at
  float delay, time;
  Ease ease;
};

constexpr float kFrame = test::Harness::kFrame;

float valueOf(const eng::GameObject* o, Entry kind) {
  return kind == Entry::Drop ? o->transform().position().y : o->transform().localScale().x;
}

// Where an entrance puts its element `seconds` into the screen (its first frame ends 1/60 s in).
float expected(const Entrance& e, float home, double seconds) {
  double p = std::clamp((seconds - e.delay) / e.time, 0.0, 1.0);
  return e.from + (home - e.from) * eng::ease(e.ease, float(p));
}

// Opens `scene` and plays 2.5 s of it, checking every element's place on every frame against its
// entrance.
void expectEntrances(std::string_view scene, std::span<const Entrance> entrances) {
  test::Harness h;
  h.prefs.setInt(keys::CurrentLevel, 4);
  h.prefs.setInt(keys::TotalLevelsUnlocked, 6);
  h.prefs.setInt(keys::isFirstTime, 1);
  h.open(scene);
  std::vector<eng::GameObject*> objects;
  std::vector<float> home;
  for (const Entrance& e : entrances) {
    objects.push_back(h.find(e.element));
    ASSERT_NE(objects.back(), nullptr) << e.element;
    home.push_back(e.kind == Entry::Drop ? objects.back()->transform().position().y : 1.0f);
  }
  std::vector<float> worst(entrances.size(), 0);
  double seconds = 0;  // summed frame by frame, as the tweens sum their frames
  for (int frame = 1; frame <= 150; ++frame) {
    h.frames(1);
    seconds += kFrame;
    for (size_t i = 0; i < entrances.size(); ++i) {
      float tolerance = entrances[i].kind == Entry::Drop ? 0.5f : 1e-3f;
      float off = std::abs(valueOf(objects[i], entrances[i].kind) - expected(entrances[i], home[i], seconds));
      worst[i] = std::max(worst[i], off / tolerance);
    }
  }
  for (size_t i = 0; i < entrances.size(); ++i)
    EXPECT_LE(worst[i], 1.0f) << scene << " " << entrances[i].element << ": off its entrance by " << worst[i]
                              << " times the tolerance";
}

TEST(Entrances, TheMainMenusElementsSpringInFromAboveAndBelow) {
  const Entrance menu[] = {
      {"Title", Entry::Drop, -1500, 0.25f, 1, Ease::spring}, {"sound", Entry::Drop, 5000, 0.35f, 1, Ease::spring},
      {"store", Entry::Drop, 5000, 0.5f, 1, Ease::spring},   {"play", Entry::Drop, 5000, 0.9f, 1, Ease::spring},
      {"exit", Entry::Drop, 5000, 0.9f, 1, Ease::spring},    {"popup", Entry::Drop, -2000, 0.9f, 1, Ease::spring},
      {"rateus", Entry::Drop, 5000, 0.75f, 1, Ease::spring},
  };
  expectEntrances(scenes::MenuNew, menu);
}

TEST(Entrances, TheLevelSelectionsTitleAndButtonsSpringIn) {
  const Entrance selection[] = {
      {"Title", Entry::Drop, 1500, 0.1f, 1, Ease::spring},
      {"home", Entry::Drop, -1500, 0.35f, 1, Ease::spring},
      {"store", Entry::Drop, -1500, 0.35f, 1, Ease::spring},
      {"more", Entry::Drop, -1500, 0.35f, 1, Ease::spring},
  };
  expectEntrances(scenes::LevelSelection, selection);
}

TEST(Entrances, TheResultScreensDropTheirTitleAndButtonsAndPopTheStars) {
  const Entrance finish[] = {
      {"Title", Entry::Drop, 1500, 0.05f, 1, Ease::easeInExpo},
      {"star2", Entry::Pop, 0, 0.01f, 0.4f, Ease::easeInExpo},
      {"Star1", Entry::Pop, 0, 0.15f, 0.4f, Ease::easeInExpo},
      {"star3", Entry::Pop, 0, 0.25f, 0.4f, Ease::easeInExpo},
      {"next", Entry::Drop, -1500, 0.4f, 1, Ease::easeInExpo},
      {"home", Entry::Drop, -1500, 0.6f, 1, Ease::easeInExpo},
      {"more", Entry::Drop, -1500, 0.8f, 1, Ease::easeInExpo},
      {"Retry", Entry::Drop, -1500, 0.8f, 1, Ease::easeInExpo},
  };
  expectEntrances(scenes::Finish, finish);
  const Entrance fail[] = {
      {"Title", Entry::Drop, 1500, 0.2f, 1, Ease::easeInExpo},
      {"retry", Entry::Drop, -1500, 0.4f, 1, Ease::easeInExpo},
      {"home", Entry::Drop, -1500, 0.6f, 1, Ease::easeInExpo},
      {"more", Entry::Drop, -1500, 0.8f, 1, Ease::easeInExpo},
      {"store", Entry::Drop, -1500, 0.8f, 1, Ease::easeInExpo},
  };
  expectEntrances(scenes::Fail, fail);
}

}  // namespace
