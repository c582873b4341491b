// The graphics quality the renderer follows: the setting `render.quality` when it is given (the
// command line), else the player's choice stored under "GraphicsQuality" (absent or unknown
// reads as Auto), with `render.scale` overriding the level's 3D render scale. A world module:
// made once after the world (world.module<GraphicsQualityHook>()), it applies the choice at once
// and again in the first frame after the stored choice changes.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/render/quality.h"

// The level `render.quality` or else the stored text names, and the render scale override (0:
// none). Unknown texts read as Auto (logged once for the setting).
struct QualityChoice {
  eng::GraphicsQuality quality = eng::GraphicsQuality::Auto;
  float renderScale = 0;
  bool operator==(const QualityChoice&) const = default;
};
QualityChoice currentQualityChoice();

class GraphicsQualityHook final : public eng::Module {
 public:
  GraphicsQualityHook();
  void update() override;
  bool runsWhileSuspended() const override { return true; }

 private:
  void apply();
  std::string stored_;  // the stored text last applied
};
