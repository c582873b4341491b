// The look of a place: the sky, the ambient light, the fog's colour and the sun's colour and
// strength. A part of a scene that wants its own (a level at night) carries a MoodOverride,
// which puts its mood on while enabled and the look it found back when disabled. The quality
// level's costs (fog and shadow distances) are not part of a mood.
#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace eng {

class Light;
struct RenderSettings;

struct Mood {
  Color ambientSky, ambientGround;
  Color skyZenith, skyHorizon, skyGround;
  Color fogColor;
  Color sunColor = Color::white();
  float sunIntensity = 1;
};

// The look the renderer settings and `sun` (when there is one) give now.
Mood moodOf(const RenderSettings& s, const Light* sun);
// Gives the settings and `sun` (when there is one) that look.
void applyMood(const Mood& m, RenderSettings& s, Light* sun);

class MoodOverride : public Behaviour {
 public:
  Mood mood;
  Ref<Light> sun;  // lit as the mood says; null: sky, ambient and fog only

  void OnEnable() override;
  void OnDisable() override;

 private:
  Mood saved_;
};

}  // namespace eng
