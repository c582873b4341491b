// The renderer's shader programs with their uniform locations, made in the live GL context.
#pragma once

#include "engine/render/gl.h"

namespace eng {

struct LitProgram {
  GLuint id = 0;
  int shadowTaps = 0;
  bool perVertex = false;
  GLint viewProj, shadowMatrix, normalOffset, tex, shadowMap, shadowOn, shadowTexel, shadowStrength, sunDir, sunColor,
      ambientSky, ambientGround, fogColor, fog, cameraPos;
};

struct DepthProgram {
  GLuint id = 0;
  GLint viewProj;
};

struct SkyProgram {
  GLuint id = 0;
  GLint invViewProj, cameraPos, zenith, horizon, ground, sunDir, sunColor;
};

struct ParticleProgram {
  GLuint id = 0;
  GLint viewProj, cameraPos, fog, tex, tint, fogColor, additive;
};

LitProgram makeLitProgram(int shadowTaps, bool perVertex = false);
DepthProgram makeDepthProgram();
SkyProgram makeSkyProgram();
ParticleProgram makeParticleProgram();

}  // namespace eng
