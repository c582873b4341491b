/*
 * Each button handler writes its own choice as text to the prefs through store(), and stored()
 * reads that text back, checking it against kChoices.
 */
#include "src/menus/graphics_quality.h"

#include <algorithm>

#include "engine/core/log.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {
void store(std::string_view choice) {
  prefs().setString(keys::GraphicsQuality, std::string(choice));
  eng::logInfo("GraphicsQuality " + std::string(choice));
}
}  // namespace

GraphicsQualityBtns::GraphicsQualityBtns() {
  method("Auto", &GraphicsQualityBtns::Auto);
  method("Low", &GraphicsQualityBtns::Low);
  method("Medium", &GraphicsQualityBtns::Medium);
  method("High", &GraphicsQualityBtns::High);
}

void GraphicsQualityBtns::Auto() { store("Auto"); }
void GraphicsQualityBtns::Low() { store("Low"); }
void GraphicsQualityBtns::Medium() { store("Medium"); }
void GraphicsQualityBtns::High() { store("High"); }

std::string GraphicsQualityBtns::stored() {
  std::string v = prefs().getString(keys::GraphicsQuality);
  // The match is exact and case-sensitive: a stored "high" is not in kChoices and reads as "Auto".
  return std::find(kChoices.begin(), kChoices.end(), v) != kChoices.end() ? v : "Auto";
}
