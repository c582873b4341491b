// A settings file (--settings) and --set texts: KEY=VALUE lines over the game's real settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/settings.h"
#include "fuzz/check.h"
#include "src/platform/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool declared = (declareGameSettings(), true);
  (void)declared;
  eng::Settings& settings = eng::Settings::get();
  settings.resetValues();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  bool loaded = settings.loadText(text, "fuzz.cfg", &error);
  GW_FUZZ_CHECK(loaded == error.empty());
  settings.setFromText(text, &error);  // the whole input as one --set
  // Every value reads in every type the game reads settings as.
  for (const eng::SettingSpec& s : settings.all()) {
    (void)settings.floatValue(s.key);
    (void)settings.boolValue(s.key);
  }
  return 0;
}
