// The prefs file as the next launch reads it: any bytes that can end up on disk.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/check.h"
#include "src/platform/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::PrefsDocument doc = platform::readPrefsDocument({reinterpret_cast<const char*>(data), size});
  // A file that cannot be trusted keeps nothing; one that can keeps at most one value a key.
  if (!doc.unusable.empty()) GW_FUZZ_CHECK(doc.values.empty() && doc.dropped.empty());
  return 0;
}
