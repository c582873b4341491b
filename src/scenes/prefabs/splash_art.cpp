/*
 * Builds the splash picture in one call: a canvas, a gradient stretched over the screen, then a
 * logo group holding two striped bands and two text lines.
 */
#include "src/scenes/prefabs/splash_art.h"

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace prefab {

eng::GameObject* splashArt(const std::string& canvasName, const std::string& logoName) {
  namespace colors = kit::colors;
  eng::GameObject* canvas = kit::makeCanvas(canvasName);
  kit::fillScreen(&kit::gradient(canvas, canvasName + "Backdrop", {}, colors::Panel, colors::Dark)->gameObject());
  // The bands and texts are children of this group, so a caller that moves or scales the returned
  // object leaves the backdrop alone.
  eng::GameObject* logo = kit::element(canvas, logoName, {640, 380, 900, 300});
  kit::stripes(logo, logoName + "BandTop", {0, 110, 760, 22}, 11);
  kit::label(logo, logoName + "Title", "GROUNDWORKS", 112, {0, 20, 900, 140}, colors::Yellow);
  kit::label(logo, logoName + "Line", "Construction Machines", 34, {0, -62, 900, 44}, colors::Light);
  kit::stripes(logo, logoName + "BandBottom", {0, -120, 760, 22}, 11);
  return logo;
}

}  // namespace prefab
