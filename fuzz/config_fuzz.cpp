// The remote configuration documents (the game's own and the common one) as a server sends them,
// and the texts inside them as the game reads them: numbers and "_" lists.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "src/services/config_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault;
  std::vector<configtext::Record> records = configtext::readRecords({reinterpret_cast<const char*>(data), size}, fault);
  for (const configtext::Record& r : records) {
    (void)configtext::parseInt(r.value);
    if (std::optional<float> f = configtext::parseFloat(r.value)) GW_FUZZ_CHECK(std::isfinite(*f));
    size_t parts = configtext::split(r.value).size();
    GW_FUZZ_CHECK(parts >= 1 && parts <= r.value.size() + 1);
  }
  return 0;
}
