#include "src/scenes/levels/levels.h"

#include <vector>

// Each level's row, made in its own file (level01.cpp to level20.cpp) beside its builder. A new
// level is its file and its name here, in both lines.
LevelRow level1(), level2(), level3(), level4(), level5(), level6(), level7(), level8(), level9(), level10(), level11(),
    level12(), level13(), level14(), level15(), level16(), level17(), level18(), level19(), level20();

std::span<const LevelRow> allLevels() {
  static const std::vector<LevelRow> list = {
      level1(),  level2(),  level3(),  level4(),  level5(),  level6(),  level7(),  level8(),  level9(),  level10(),
      level11(), level12(), level13(), level14(), level15(), level16(), level17(), level18(), level19(), level20()};
  return list;
}
