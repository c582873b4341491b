/*
 * Looks up torque on a curve whose points must be in ascending rpm order.
 */
#include "engine/vehicle/vehicle_tuning.h"

namespace eng {

float engineTorque(const VehicleTuning& t, float rpm) {
  const auto& c = t.torqueCurve;
  if (c.empty()) return 0;
  if (rpm <= c.front().rpm) return c.front().torque;
  // Here rpm exceeds point i - 1, so the divisor is positive; by default 1050 rpm gives 1200.
  for (size_t i = 1; i < c.size(); ++i)
    if (rpm <= c[i].rpm) return lerp(c[i - 1].torque, c[i].torque, (rpm - c[i - 1].rpm) / (c[i].rpm - c[i - 1].rpm));
  return c.back().torque;
}

}  // namespace eng
