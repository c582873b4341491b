// The notification schedule as the next launch reads it: any bytes that can end up on disk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/check.h"
#include "src/platform/notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ScheduleDocument doc = platform::readScheduleDocument({reinterpret_cast<const char*>(data), size});
  if (!doc.unusable.empty()) GW_FUZZ_CHECK(doc.scheduled.empty() && doc.dropped.empty());
  GW_FUZZ_CHECK(std::is_sorted(doc.scheduled.begin(), doc.scheduled.end(),
                               [](const auto& a, const auto& b) { return a.due < b.due; }));
  return 0;
}
