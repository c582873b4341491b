// The test programs' start: the game's levels first, as the game's own start hands them down,
// then every test.
#include <gtest/gtest.h>

#include "src/scenes/levels/levels.h"

int main(int argc, char** argv) {
  useLevels(allLevels());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
