// A replay file (--replay): refused whole or read whole, and what is read writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "src/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Replay r;
  std::string error;
  bool ok = readReplay(text, &r, &error);
  GW_FUZZ_CHECK(ok == error.empty());
  // The file's check line makes most mutations fail early: read the body under a fresh check
  // too, so the lines themselves are fuzzed.
  std::string head = "groundworks-replay ";
  size_t eol = text.find('\n');
  if (!ok && text.substr(0, head.size()) == head && eol != std::string_view::npos) {
    Replay blank;
    std::string rewritten = writeReplay(blank);
    std::string body(text.substr(eol + 1));
    std::string signedText = rewritten.substr(0, rewritten.find('\n') + 1) + body;
    if (!signedText.empty() && signedText.back() != '\n') signedText += '\n';
    signedText += "check " + hex16(fnv1a(signedText)) + "\n";
    ok = readReplay(signedText, &r, &error);
  }
  if (!ok) return 0;
  std::string written = writeReplay(r);
  Replay again;
  GW_FUZZ_CHECK(readReplay(written, &again, &error));
  GW_FUZZ_CHECK(writeReplay(again) == written);
  return 0;
}
