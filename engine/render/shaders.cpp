/*
 * Holds the GLSL for the lit meshes, the depth pass, the sky and the particles. The lit pair is
 * put together on request: a version line and defines go in front of a shared body, and the two
 * halves link only when both are asked for with the same `perVertex`, since each setting passes
 * its own set of varyings. The other shaders are fixed strings. Several formulas are deliberately
 * repeated between shaders, or in the CPU sky code, and must change together.
 */
#include "engine/render/shaders.h"

#include <string>

namespace eng::shaders {

// The distance fog both the lit meshes and the particles fade by: 0 before fog.x metres from the
// camera, rising by fog.y a metre to 1.
#define FOG_AMOUNT \
  "float fogAmount(float dist, vec2 fog) { return clamp((dist - fog.x) * fog.y, 0.0, 1.0); }\n"
// A touch of grading on the lit colour before the fog, where light is reckoned per pixel: a
// gentle S-curve for contrast and a little more saturation. The fog and the sky stay as the mood
// says, so far ground still melts into the horizon. The software tier goes without: on a CPU
// rasteriser even these few multiply-adds a fragment show in the frame time.
#define GRADE                                                     \
  "vec3 grade(vec3 c) {\n"                                        \
  "  c = clamp(c, 0.0, 1.0);\n"                                   \
  "  c = mix(c, c * c * (3.0 - 2.0 * c), 0.22);\n"                \
  "  return mix(vec3(dot(c, vec3(0.3, 0.59, 0.11))), c, 1.08);\n" \
  "}\n"

namespace {
// Each instance brings three rows of its model matrix, so a dot product with a row gives one world
// coordinate. With a scale of 2 along x, the normal's x is divided by 4 and then multiplied by 2,
// which leaves the 1/2 it needs; an axis scaled to zero would divide by zero. vShadow drops w
// without dividing by it, so uShadowMatrix has to be affine and must already map into 0..1, the
// range the fragment shader tests against.
const char* const kLitVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iUV;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProj;
invariant gl_Position;  // the same depth as the depth pass's, to the bit
out vec2 vUV;
out vec4 vColor;
#if PER_VERTEX
// The sun's, the sky's and the ground's light and the fog, reckoned here for the fragments to
// blend between: a software rasteriser's cost is in its fragments.
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec2 uFog;
out float vFog;
#else
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vParams;
out vec3 vShadow;
#endif
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  // Normals go through the inverse transpose; for rotation times scale that is the matrix
  // divided by each axis' squared scale.
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x), c1 = vec3(iRow0.y, iRow1.y, iRow2.y), c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  vec3 n = aNormal / vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2));
  vec3 wn = normalize(vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n)));
  vUV = aUV * iUV.xy + iUV.zw;
  vColor = iColor;
#if PER_VERTEX
  // The material's colour under the light, in one varying: every one more costs a CPU
  // rasteriser its interpolation at each fragment.
  vec3 ambient = mix(uAmbientGround, uAmbientSky, wn.y * 0.5 + 0.5);
  if (iParams.y < 0.5) vColor.rgb *= ambient + uSunColor * max(dot(wn, uSunDir), 0.0);
#else
  vWorld = world;
  vNormal = wn;
  vParams = iParams.xyz;
  vShadow = (uShadowMatrix * vec4(world + wn * uNormalOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProj * vec4(world, 1.0);
#if PER_VERTEX
  // The fog by the depth in front of the camera (clip w), unclamped: a straight function of the
  // position, so that it is as exact across the big ground triangles as at their corners.
  vFog = (gl_Position.w - uFog.x) * uFog.y;
#endif
}
)";

// The fragments of the lit meshes reckoned per vertex: the texture under the vertices' lit
// colour, into the fog.
const char* const kVertexLitFragmentBody = R"(
in vec2 vUV;
in vec4 vColor;
in float vFog;
uniform sampler2D uTex;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTex, vUV) * vColor;
  fragColor = vec4(mix(base.rgb, uFogColor, clamp(vFog, 0.0, 1.0)), base.a);
}
)";
}  // namespace

std::string litVertex(bool perVertex) {
  // GLSL wants `#version` before everything else, and the body's raw string opens with a line
  // break, so the version line is added here. PER_VERTEX has to be defined ahead of the body,
  // whose #if lines read it.
  return std::string("#version 300 es\n#define PER_VERTEX ") + (perVertex ? "1" : "0") + "\n" FOG_AMOUNT +
         kLitVertexBody;
}

namespace {
// Points outside the shadow map count as sunlit. The five taps weigh 2 + 1 + 1 + 1 + 1 = 6: with
// the centre and two corners lit, s is 4 / 6, and a strength of 0.5 lifts that to 0.83. On matt
// ground a wide sample 1.5 times the mean brightens by 1 + 0.5 * 0.45 = 1.225; lod 12 is clamped
// to the last level, so the texture needs its mipmaps. The highlight is multiplied by `sun`, so it
// vanishes in full shadow and on faces turned away.
const char* const kPixelLitFragmentBody = R"(
precision mediump sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vParams;
in vec3 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCameraPos;
out vec4 fragColor;
float sunVisible() {
  if (uShadowOn == 0 || vParams.z < 0.5) return 1.0;
  vec3 c = vShadow;
  if (any(lessThan(c, vec3(0.0))) || any(greaterThan(c, vec3(1.0)))) return 1.0;
#if SHADOW_TAPS == 1
  // One bilinear compare tap: a hard edge, for the cheapest level.
  float s = texture(uShadowMap, c);
#else
  // Five bilinear compare taps: a soft edge at little cost on the phone.
  float t = uShadowTexel * 1.2;
  float s = texture(uShadowMap, c) * 2.0;
  s += texture(uShadowMap, c + vec3(-t, -t, 0.0));
  s += texture(uShadowMap, c + vec3(t, -t, 0.0));
  s += texture(uShadowMap, c + vec3(-t, t, 0.0));
  s += texture(uShadowMap, c + vec3(t, t, 0.0));
  s /= 6.0;
#endif
  return mix(1.0, s, uShadowStrength);
}
void main() {
  vec4 base = texture(uTex, vUV) * vColor;
#if SHADOW_TAPS != 1
  if (vParams.x == 0.0) {
    // Matt ground: its own texture seven times the size, against the texture's mean (its last
    // mip), lightens and darkens whole stretches so the tile's repeat does not show.
    vec3 wide = texture(uTex, vUV * 0.143 + vec2(0.37, 0.61)).rgb;
    vec3 mean = textureLod(uTex, vec2(0.5), 12.0).rgb;
    base.rgb *= clamp(mix(vec3(1.0), wide / max(mean, vec3(0.02)), 0.45), 0.6, 1.4);
  }
#endif
  float dist = length(uCameraPos - vWorld);
  float fog = fogAmount(dist, uFog);
  if (vParams.y > 0.5) {
    fragColor = vec4(mix(grade(base.rgb), uFogColor, fog), base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  float ndl = max(dot(n, uSunDir), 0.0);
  float sun = ndl * sunVisible();
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + uSunColor * sun);
  if (vParams.x > 0.0) {  // matt ground skips the highlight's power and its normalize
    vec3 h = normalize((uCameraPos - vWorld) / max(dist, 1e-4) + uSunDir);
    lit += uSunColor * (vParams.x * pow(max(dot(n, h), 0.0), 40.0) * sun * 0.6);
  }
  fragColor = vec4(mix(grade(lit), uFogColor, fog), base.a);
}
)";
}  // namespace

// With `perVertex` the tap count is ignored. Otherwise any count but 1 becomes 5, so asking for 3
// gives the soft edge. One tap also leaves out the matt ground's wide sample, as the body tests
// SHADOW_TAPS for both.
std::string litFragment(int shadowTaps, bool perVertex) {
  if (perVertex) return std::string("#version 300 es\nprecision mediump float;\n") + kVertexLitFragmentBody;
  // The precision line must precede the helper functions, because fragment shaders in GLSL ES have
  // no default precision for floats. It is highp here since this variant works with world
  // positions and distances.
  return "#version 300 es\n#define SHADOW_TAPS " + std::to_string(shadowTaps == 1 ? 1 : 5) +
         "\nprecision highp float;\n" FOG_AMOUNT GRADE + std::string(kPixelLitFragmentBody);
}

// The position is worked out by the same expressions as in kLitVertexBody, and both declare it
// invariant. Change the arithmetic in one alone and the lit pass may land at slightly different
// depths from those already laid down, so surfaces flicker. The attribute locations match the lit
// layout too.
const char* const depthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// It writes a colour nobody sees (the depth-first pass masks colour off): WebGL refuses a draw
// into a colour target by a shader with no output at all.
const char* const depthFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), whose
// triangle contains the whole viewport. Its depth equals a buffer cleared to 1, so the depth test
// must let equal values pass.
const char* const skyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
  // One triangle covering the viewport, at the far plane so it fills only what the scene left.
  vNdc = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The pixel's point on the far plane is taken back to world space, and its direction from the
// camera picks the colour. The gradient and the wide glow repeat skyColor() in sky.cpp, so their
// exponents must stay equal. Both branches give pow a base that is not negative, as GLSL leaves
// the other case undefined. The 900th power makes the disc: 0.87 at 1 degree from the sun, 0.03 at
// 5.
const char* const skyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  vec3 c = dir.y > 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.55)) : mix(uHorizon, uGround, pow(-dir.y, 0.35));
  float s = dot(dir, uSunDir);
  // The sun's disc and glow; below half way to the sun the glow is under a 30,000th.
  if (s > 0.5) c += uSunColor * (pow(s, 900.0) * 1.5 + pow(s, 12.0) * 0.12);
  fragColor = vec4(c, 1.0);
}
)";

// Corners arrive already in world space. With uAdditive at 0, fog pulls the colour towards the
// fog's and leaves alpha alone; at 1 it keeps the colour and fades alpha instead, since adding fog
// colour would make far particles glow.
const char* const particleVertex = "#version 300 es\n" FOG_AMOUNT R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec2 uFog;
uniform vec3 uTint;
uniform vec3 uFogColor;
uniform float uAdditive;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  // The tint and the fog at the corners: a particle is small enough for its fog to be one
  // amount, and the fragments have a varying less to interpolate.
  float fog = fogAmount(length(aPos - uCameraPos), uFog);
  vColor = vec4(mix(aColor.rgb * uTint, uFogColor, fog * (1.0 - uAdditive)), aColor.a * (1.0 - fog * uAdditive));
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The falloff is the smoothstep of 1 - r: 1 at the centre, 0.5 at r = 0.5, 0 at the rim, like
// softCircle in texture_gen.cpp. Without the min, a quad's corners at r = 1.41 would rise again to
// about 0.66.
const char* const particleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  // The soft circle the particle texture holds, reckoned here: a CPU rasteriser spends more on
  // a texture read than on a square root.
  float r = min(length(vUV * 2.0 - 1.0), 1.0);
  fragColor = vec4(vColor.rgb, (1.0 - r) * (1.0 - r) * (1.0 + 2.0 * r) * vColor.a);
}
)";

#undef FOG_AMOUNT
#undef GRADE

}  // namespace eng::shaders
