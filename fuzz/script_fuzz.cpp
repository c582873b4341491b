// An input script (--script): one event a line at a frame number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/script_text.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<eng::ScriptLine> lines;
  std::string error;
  bool ok = eng::parseScript(text, &lines, &error);
  GW_FUZZ_CHECK(ok == error.empty());
  GW_FUZZ_CHECK(ok || error.rfind("line ", 0) == 0);  // a refusal names its line
  // Every event read writes back as words that read as the same event.
  for (const eng::ScriptLine& l : lines) {
    std::string words = eng::formatScriptEvent(l);
    eng::ScriptLine again;
    std::string why;
    GW_FUZZ_CHECK(eng::parseScriptEvent(words, &again, &why));
    GW_FUZZ_CHECK(eng::formatScriptEvent(again) == words);
  }
  return 0;
}
