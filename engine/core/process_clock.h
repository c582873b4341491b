// Seconds since the process started, as the kernel counts it, so that start-up timings include
// loading and static set-up (where the system does not say, since the first call).
#pragma once

namespace eng {

double processSeconds();

}  // namespace eng
