/*
 * Turns the render.quality and render.scale settings and the stored preference into one choice and
 * hands it to the current world's renderer. The hook does this when constructed, then compares the
 * stored text on every update and applies again only when it differs. The settings are read again
 * only at those moments, so changing one alone has no effect until the stored text changes.
 */
#include "src/state/graphics_quality.h"

#include <cstdlib>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

// A scale from `render.scale`: 0.25 to 1, else 0 (none; a malformed one is logged).
float scaleSetting() {
  const std::string& text = eng::Settings::get().value("render.scale");
  if (text.empty()) return 0;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // The range test is negated so that NaN, which strtof accepts, fails it too. The end check
  // refuses trailing text such as "0.5x".
  if (*end != '\0' || !(v >= 0.25f && v <= 1.0f)) {
    eng::logWarning("render.scale: expected 0.25 to 1, got '" + text + "'; the quality's own scale is used");
    return 0;
  }
  return v;
}

}  // namespace

QualityChoice currentQualityChoice() {
  QualityChoice c;
  c.renderScale = scaleSetting();
  const std::string& setting = eng::Settings::get().value("render.quality");
  if (!setting.empty()) {
    if (auto q = eng::parseQuality(setting)) {
      c.quality = *q;
      return c;
    }
    eng::logWarning("render.quality: expected Auto, Low, Medium, High or Software, got '" + setting + "'");
  }
  c.quality = eng::parseQuality(prefs().getString(keys::GraphicsQuality, "Auto")).value_or(eng::GraphicsQuality::Auto);
  return c;
}

GraphicsQualityHook::GraphicsQualityHook() { apply(); }

void GraphicsQualityHook::update() {
  if (prefs().getString(keys::GraphicsQuality) != stored_) apply();
}

void GraphicsQualityHook::apply() {
  stored_ = prefs().getString(keys::GraphicsQuality);
  QualityChoice c = currentQualityChoice();
  eng::World::current().module<eng::Renderer>().setQuality(c.quality, c.renderScale);
}
