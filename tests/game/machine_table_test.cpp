// The machine table: every machine finds its own row, whatever order the rows are written in.
#include <gtest/gtest.h>

#include "src/level/machine_table.h"

namespace {

TEST(MachineTable, EveryMachineFindsItsOwnRow) {
  // Written out, so a machine added to the enum without a row (or a row out of place) fails here.
  const Machine all[] = {Machine::DumpTruck,     Machine::Roller,    Machine::AsphaltPaver,  Machine::Dozer,
                         Machine::ConcreteTruck, Machine::PipeTruck, Machine::ContainerTruck};
  for (Machine m : all) EXPECT_EQ(machineRow(m).machine, m) << int(m);
  EXPECT_TRUE(machineRow(Machine::Dozer).tuning.allWheelDrive);
  EXPECT_FALSE(machineRow(Machine::DumpTruck).tuning.allWheelDrive);
}

}  // namespace
