// A picture as a server sends it (the promotion's picture): any bytes, PNG and JPEG decoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "src/platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  platform::Picture p = platform::decodePicture({reinterpret_cast<const char*>(data), size}, &error);
  if (p.empty()) {
    GW_FUZZ_CHECK(!error.empty());
  } else {
    GW_FUZZ_CHECK(error.empty());
    GW_FUZZ_CHECK(p.width > 0 && p.height > 0 && p.width <= platform::kMaxPictureSide &&
                  p.height <= platform::kMaxPictureSide);
    GW_FUZZ_CHECK(p.rgba.size() == size_t(p.width) * size_t(p.height) * 4);
  }
  return 0;
}
