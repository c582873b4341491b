#include "engine/render/mood.h"

#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace eng {

Mood moodOf(const RenderSettings& s, const Light* sun) {
  Mood m{s.ambientSky, s.ambientGround, s.skyZenith, s.skyHorizon, s.skyGround, s.fogColor};
  if (sun) m.sunColor = sun->color, m.sunIntensity = sun->intensity;
  return m;
}

void applyMood(const Mood& m, RenderSettings& s, Light* sun) {
  s.ambientSky = m.ambientSky;
  s.ambientGround = m.ambientGround;
  s.skyZenith = m.skyZenith;
  s.skyHorizon = m.skyHorizon;
  s.skyGround = m.skyGround;
  s.fogColor = m.fogColor;
  if (sun) sun->color = m.sunColor, sun->intensity = m.sunIntensity;
}

void MoodOverride::OnEnable() {
  RenderSettings& s = World::current().module<Renderer>().settings;
  saved_ = moodOf(s, sun.get());
  applyMood(mood, s, sun.get());
}

// The settings outlive the scene (the next one must not open at night); the sun may already be
// gone when the whole scene closes.
void MoodOverride::OnDisable() { applyMood(saved_, World::current().module<Renderer>().settings, sun.get()); }

}  // namespace eng
