/*
 * Keeps a view of the level rows, without owning them, and answers lookups by level number.
 * useLevels must run before the table is read.
 */
#include "src/level/level_table.h"

#include <cassert>

namespace {

std::span<const LevelRow> installed;  // set once at start-up; the rows live with their levels

}  // namespace

void useLevels(std::span<const LevelRow> levels) {
  assert(levels.size() == size_t(kLevelCount) && "one row per level");
  for ([[maybe_unused]] size_t i = 0; i < levels.size(); ++i)
    assert(levels[i].number == int(i) + 1 && "rows in level order");
  installed = levels;
}

std::span<const LevelRow> levelTable() {
  assert(!installed.empty() && "useLevels comes first, at start-up");
  return installed;
}

// Level 1 is at index 0; numbers outside 1 to kLevelCount give null, so callers must check.
const LevelRow* levelRow(int number) {
  if (number < 1 || number > kLevelCount) return nullptr;
  return &levelTable()[size_t(number - 1)];
}

std::vector<int> playableLevels() {
  std::vector<int> out;
  // A level without a builder or a route is left out.
  for (const LevelRow& r : levelTable())
    if (r.build && !r.route.empty()) out.push_back(r.number);
  return out;
}
