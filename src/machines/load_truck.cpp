#include "src/machines/load_truck.h"

#include "engine/core/world.h"
#include "src/flow/scene_names.h"

void parkingtrigger::bothInside() {
  if (LoadTruck* loader = LoadTruck::instance.get().get())
    loader->Park();
  else
    eng::loadScene(scenes::Finish);
}
