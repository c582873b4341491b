// The sky's looks, reckoned on the CPU so that both ways of drawing it agree: the gradient with
// the sun's glow at a direction, and the sprites laid over it (clouds and, where the sky is not
// painted per pixel, the sun's disc), each a soft round puff at a fixed direction from the eye.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace eng {

struct RenderSettings;

// One soft puff of the sky, `radius` across in radians at `dir` (unit, from the eye); its top edge
// `top`, its bottom edge `bottom` (a cloud's shaded underside); `additive` lights what is behind.
struct SkySprite {
  Vec3 dir;
  float radius;
  Color top, bottom;
  bool additive = false;
};

// The sky's colour towards the unit direction `dir`: the horizon blending up to the zenith and
// down to the ground's, brighter towards the sun (`sunDir` points at it).
Color skyColor(const RenderSettings& s, Vec3 dir, Vec3 sunDir, Color sunColor);

// Where the sky is drawn in rows of triangles, the one colour it takes a little below the
// horizon and everywhere lower: the colour the view is cleared to, so that the rows the ground
// covers need not be drawn.
Color skyBelowHorizon(const RenderSettings& s);
// How far below the horizon (the sine of the angle) that colour begins.
constexpr float kSkyBelowHorizon = 0.02f;

// The clouds (lit from the sun's side, dimmer under a dim sun) and, with `withSun`, the sun's
// disc: the clouds first, back to front does not matter for puffs of one colour each.
std::vector<SkySprite> skySprites(const RenderSettings& s, Vec3 sunDir, Color sunColor, bool withSun);

}  // namespace eng
