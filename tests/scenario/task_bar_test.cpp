// The play scene's second bar with real physics: in each level that shows it, the autopilot's
// progress through that level's own task fills it, from empty to full as the last step is done.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/level_table.h"
#include "src/level/task_progress.h"
#include "src/state/run_options.h"
#include "tests/support/harness.h"

namespace {

// A descendant of `root` by name.
eng::GameObject* below(eng::GameObject* root, const std::string& name) {
  // Depth first: a child is compared before its own subtree is searched, and `root` itself is
  // never a match. Null when no descendant has the name.
  for (auto& c : root->children()) {
    if (c->name() == name) return c.get();
    if (eng::GameObject* g = below(c.get(), name)) return g;
  }
  return nullptr;
}

struct BarCase {
  int level;
  const char* caption;
  int steps;  // values the bar passes through on the way, at least
};

class TaskBarOfALevel : public ::testing::TestWithParam<BarCase> {};

TEST_P(TaskBarOfALevel, RisesWithTheTaskAndIsFullAtItsEnd) {
  const BarCase c = GetParam();
  test::Harness h;
  runOptions().autopilot = true;
  ASSERT_TRUE(h.startLevel(c.level));
  eng::GameObject* card = h.find("Health2");
  ASSERT_NE(card, nullptr) << "the level shows its bar";
  auto* fill = below(card, "BarFill")->getComponent<eng::Image>();
  auto* caption = below(card, "Caption")->getComponent<eng::Text>();
  // One frame runs before the first reading, so caption and fill are checked as the running level
  // shows them.
  h.frames(1);
  EXPECT_EQ(caption->text, c.caption);
  EXPECT_LT(fill->fillAmount, 0.05f) << "empty as the level starts";

  // `before` trails `last` by one reading. When the scene changes, it holds the next-to-last fill
  // seen in the play scene, so the bar must be full by then.
  float last = fill->fillAmount, before = 0;
  std::set<int> seen;  // in hundredths
  bool fell = false;
  double limit = levelRow(c.level)->timeLimit;
  ASSERT_TRUE(h.runUntil(
      [&] {
        // Checked before the fill is read, because `fill` was found in the play scene and belongs
        // to it.
        if (h.scene() != scenes::MainLevel) return true;
        float f = fill->fillAmount;
        // Compared with the previous reading, so this comes before `last` is updated. Drops of up
        // to 0.0001 pass as rounding.
        fell = fell || f < last - 1e-4f;
        before = last;
        last = f;
        // Rounds to the nearest hundredth: a fill of 0.126 gives 13. Fills that round alike count
        // once, so a bar that jumps from empty to full leaves only 0 and 100.
        seen.insert(int(f * 100 + 0.5f));
        return false;
      },
      limit));
  EXPECT_EQ(h.scene(), scenes::Finish) << "the bar shows the task; the level completes as before";
  EXPECT_FALSE(fell) << "what is done stays done";
  EXPECT_FLOAT_EQ(before, 1.0f) << "full before the level-complete screen";
  EXPECT_GE(int(seen.size()), c.steps) << "the bar moves as the task goes on, not only at its end";
}

INSTANTIATE_TEST_SUITE_P(Levels, TaskBarOfALevel,
                         ::testing::Values(BarCase{4, "Load in the bed", 4}, BarCase{5, "Asphalt laid", 20},
                                           BarCase{7, "Concrete poured", 20}, BarCase{8, "Crates 0 / 10", 11},
                                           BarCase{9, "Bridge crossed", 20}, BarCase{13, "Road rolled", 6},
                                           BarCase{16, "Concrete poured", 20}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(TaskBar, ALevelWithoutOneShowsNone) {
  for (const LevelRow& row : levelTable()) {
    // Skips levels whose row shows the bar and rows with nothing to build.
    if (row.health2 == Show::Shown || !row.build) continue;
    // A new harness for each level, so each one starts from a fresh run.
    test::Harness h;
    ASSERT_TRUE(h.startLevel(row.number));
    h.seconds(1);
    EXPECT_EQ(h.find("Health2"), nullptr) << "level " << row.number;
    EXPECT_FALSE(TaskProgress::instance.get()) << "level " << row.number << " reports no task progress";
  }
}

}  // namespace
