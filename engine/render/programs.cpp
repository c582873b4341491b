/*
 * Builds each GL program from its shader sources, then looks up its uniform locations once, so
 * that drawing passes only stored numbers. A GL context must be current, and the results hold only
 * for the program they were asked of.
 */
#include "engine/render/programs.h"

#include <string>

#include "engine/render/shaders.h"

namespace eng {

// Needs a local `p` whose id is already set. A name that is not an active uniform gives -1, which
// glUniform calls silently ignore, so a misspelling raises no error.
#define LOC(field, name) p.field = glGetUniformLocation(p.id, name)

LitProgram makeLitProgram(int shadowTaps, bool perVertex) {
  LitProgram p;
  p.shadowTaps = shadowTaps;
  p.perVertex = perVertex;
  p.id = gl::program(shaders::litVertex(perVertex), shaders::litFragment(shadowTaps, perVertex),
                     perVertex ? "lit per vertex" : "lit");
  LOC(viewProj, "uViewProj");
  LOC(shadowMatrix, "uShadowMatrix");
  LOC(normalOffset, "uNormalOffset");
  LOC(tex, "uTex");
  LOC(shadowMap, "uShadowMap");
  LOC(shadowOn, "uShadowOn");
  LOC(shadowTexel, "uShadowTexel");
  LOC(shadowStrength, "uShadowStrength");
  LOC(sunDir, "uSunDir");
  LOC(sunColor, "uSunColor");
  LOC(ambientSky, "uAmbientSky");
  LOC(ambientGround, "uAmbientGround");
  LOC(fogColor, "uFogColor");
  // Start and reciprocal length: fog from 50 to 260 is sent as 50 and 1/210.
  LOC(fog, "uFog");
  LOC(cameraPos, "uCameraPos");
  return p;
}

DepthProgram makeDepthProgram() {
  DepthProgram p;
  p.id = gl::program(shaders::depthVertex, shaders::depthFragment, "shadow depth");
  LOC(viewProj, "uViewProj");
  return p;
}

SkyProgram makeSkyProgram() {
  SkyProgram p;
  p.id = gl::program(shaders::skyVertex, shaders::skyFragment, "sky");
  LOC(invViewProj, "uInvViewProj");
  LOC(cameraPos, "uCameraPos");
  LOC(zenith, "uZenith");
  LOC(horizon, "uHorizon");
  LOC(ground, "uGround");
  LOC(sunDir, "uSunDir");
  LOC(sunColor, "uSunColor");
  return p;
}

ParticleProgram makeParticleProgram() {
  ParticleProgram p;
  p.id = gl::program(shaders::particleVertex, shaders::particleFragment, "particles");
  LOC(viewProj, "uViewProj");
  LOC(cameraPos, "uCameraPos");
  LOC(fog, "uFog");
  LOC(tex, "uTex");
  LOC(tint, "uTint");
  LOC(fogColor, "uFogColor");
  // Set together with the blend function: 1 goes with GL_ONE, 0 with GL_ONE_MINUS_SRC_ALPHA.
  LOC(additive, "uAdditive");
  return p;
}

#undef LOC

}  // namespace eng
