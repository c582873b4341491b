#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_gpu.h"
#include "engine/render/screen.h"
#include "engine/render/sky.h"

namespace eng {

using render_detail::Item;
using render_detail::setColor;

namespace {

// The shadow map covers a square around a point ahead of the main camera: the point lies this
// share of the shadow distance along the view, and the square's half side is this share of it.
constexpr float kShadowAhead = 0.45f;
constexpr float kShadowHalfSide = 0.62f;
// The light's eye sits this many half sides behind that point, towards the sun, so that tall
// casters outside the square still shadow into it; the depth range reaches this far past it.
constexpr float kShadowEyeBack = 3;
constexpr float kShadowDepthPast = 1.5f;
// Receivers sample the map this many texels out along their normal (no acne on slopes), and
// casters are pushed back by this slope-scaled and constant depth bias.
constexpr float kNormalOffsetTexels = 1.5f;
constexpr float kSlopeBias = 1.5f, kConstantBias = 3.0f;

// Snaps `centre` to whole texels of a map seen along `lightRotation`, `texel` metres a side, so
// that the shadows do not crawl while the camera moves.
Vec3 snapToTexels(Vec3 centre, Quat lightRotation, float texel) {
  Mat4 rotOnly = viewMatrixFor({}, lightRotation);
  Vec3 lc = rotOnly.transformPoint(centre);
  lc.x = std::round(lc.x / texel) * texel;
  lc.y = std::round(lc.y / texel) * texel;
  return rotOnly.inverse().transformPoint(lc);
}

// From clip space (-1..1) to texture space (0..1) in x, y and depth.
Mat4 clipToTexture() {
  Mat4 bias;
  bias.m[0] = bias.m[5] = bias.m[10] = 0.5f;
  bias.m[12] = bias.m[13] = bias.m[14] = 0.5f;
  return bias;
}

void uniform3(GLint loc, const Color& c, float scale = 1) { glUniform3f(loc, c.r * scale, c.g * scale, c.b * scale); }

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

namespace {
template <class T>
void addOnce(std::vector<T*>& v, T* x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void removeFrom(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

void Renderer::add(MeshRenderer* r) { addOnce(meshes_, r); }
void Renderer::remove(MeshRenderer* r) { removeFrom(meshes_, r); }
void Renderer::add(Camera* c) { addOnce(cameras_, c); }
void Renderer::remove(Camera* c) { removeFrom(cameras_, c); }
void Renderer::add(Light* l) { addOnce(lights_, l); }
void Renderer::remove(Light* l) { removeFrom(lights_, l); }
void Renderer::add(ParticleEffect* p) { addOnce(particles_, p); }
void Renderer::remove(ParticleEffect* p) { removeFrom(particles_, p); }
void Renderer::add(BlobShadow* b) { addOnce(blobs_, b); }
void Renderer::remove(BlobShadow* b) { removeFrom(blobs_, b); }

void Renderer::setQuality(GraphicsQuality q, float renderScale) {
  requested_ = q;
  scaleOverride_ = renderScale;
  if (q != GraphicsQuality::Auto) return choose(q);
  bool slow = software_ || (meter_.decided() && meter_.slow());
  choose(slow ? GraphicsQuality::Software : GraphicsQuality::High);
}

void Renderer::choose(GraphicsQuality q) {
  active_ = q;
  applyQuality(q, settings);
  Texture::setSurfaceLevelsDropped(settings.perVertexShading ? 1 : 0);  // the software tier's scaled-down view
  if (scaleOverride_ > 0) settings.renderScale = std::clamp(scaleOverride_, 0.25f, 1.0f);
  if (warmup_) warmup_->drawStep = 0, warmup_->presented = false, warmup_->done = false;  // the new level's states
}

bool Renderer::warmedUp() const { return warmup_ && warmup_->done; }

// A new context: the GPU is known now, so Auto can pick, and the head start begins.
void Renderer::gpuReady() {
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software_ = name && isSoftwareRenderer(name);
  if (requested_ == GraphicsQuality::Auto) {
    setQuality(GraphicsQuality::Auto, scaleOverride_);
    logInfo(std::string("render: Auto quality is ") + std::string(qualityName(active_)) + " on " + (name ? name : "?"));
  }
  gpu_ = std::make_unique<Gpu>();
  if (!warmup_) return;  // the textures' workers start after the first frame (see render())
  for (const auto& t : warmup_->textures) t->prepare();  // let go after the last upload: made again
  warmup_->uploaded = 0, warmup_->drawStep = 0, warmup_->presented = false, warmup_->done = false;
}

// Auto on a real GPU starts on High and drops to Software if its first seconds of 3D views are
// slow.
void Renderer::measureAuto(bool drewView) {
  if (requested_ != GraphicsQuality::Auto || software_ || meter_.decided() || !drewView) return;
  meter_.addFrame(Time::unscaledDeltaTime());
  if (!meter_.decided() || !meter_.slow()) return;
  choose(GraphicsQuality::Software);
  logInfo("render: Auto quality is Software: this GPU is slow on High");
}

// Every renderer's instance data, once for all passes.
void Renderer::gatherItems() {
  Gpu& g = *gpu_;
  auto white = whiteTexture();
  g.items.clear();
  // Past settings.coarseBeyondRadii of its radii from the main camera a round mesh covers so
  // little of the screen that its coarse version looks the same (at 14, a facet's chord is a few
  // pixels off the curve); past three times as many, the next coarser one.
  Camera* main = Camera::main();
  Vec3 eye = main ? main->transform().position() : Vec3{};
  for (MeshRenderer* r : meshes_) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    const Material& m = r->sharedMaterial();
    Mat4 w = r->transform().localToWorld();
    Item it;
    it.mesh = r->mesh.get();
    it.texture = m.texture ? m.texture.get() : white.get();
    it.transparent = m.transparent || m.color.a < 0.999f;
    it.caster = r->castShadows && !it.transparent;
    it.detail = r->detail;
    float s0 = Vec3{w.m[0], w.m[1], w.m[2]}.length(), s1 = Vec3{w.m[4], w.m[5], w.m[6]}.length(),
          s2 = Vec3{w.m[8], w.m[9], w.m[10]}.length();
    it.center = w.transformPoint(r->mesh->boundsCenter());
    it.radius = r->mesh->boundsRadius() * std::max({s0, s1, s2});
    float far = main ? (it.center - eye).length() / it.radius : 0;
    float first = it.mesh->coarseAtEdgesOnly ? settings.edgesCoarseBeyondRadii : settings.coarseBeyondRadii;
    for (float limit = first; it.mesh->coarse && far > limit; limit *= 3) it.mesh = it.mesh->coarse.get();
    // A coarse version lies inside the fine one (its corners on the curve), so the fine surface
    // drawn lit never falls behind the shadow map's depth of it: no acne from the swap.
    it.shadowMesh = r->mesh->coarse ? r->mesh->coarse.get() : r->mesh.get();
    if (it.mesh->indices.size() < it.shadowMesh->indices.size()) it.shadowMesh = it.mesh;
    for (int row = 0; row < 3; ++row)
      for (int c = 0; c < 4; ++c) it.instance.row[row][c] = w.at(row, c);
    setColor(it.instance.color, m.color);
    it.instance.uv[0] = m.tiling.x, it.instance.uv[1] = m.tiling.y;
    it.instance.uv[2] = m.offset.x, it.instance.uv[3] = m.offset.y;
    it.instance.params[0] = m.specular, it.instance.params[1] = m.unlit ? 1.f : 0.f;
    it.instance.params[2] = r->receiveShadows ? 1.f : 0.f, it.instance.params[3] = 0;
    g.items.push_back(it);
  }
}

// The sun's direction and colour, the fog, and the light's view fitted around the main camera's
// nearby view when the sun casts shadows.
Renderer::Frame Renderer::frameLight() const {
  Frame f;
  f.light = sun();
  if (f.light) {
    f.sunDir = -(f.light->transform().forward().normalized());
    f.sunColor = f.light->color * f.light->intensity;
  }
  if (settings.fog) {
    f.fogStart = settings.fogStart;
    f.fogScale = 1 / std::max(1e-3f, settings.fogEnd - settings.fogStart);
  }
  Camera* mainCam = Camera::main();
  if (!f.light || !f.light->shadows || !mainCam || settings.shadowMapSize <= 0) return f;
  float radius = settings.shadowDistance * kShadowHalfSide;
  float texel = 2 * radius / float(settings.shadowMapSize);
  const Transform& view = mainCam->transform();
  Vec3 centre = view.position() + view.forward() * (settings.shadowDistance * kShadowAhead);
  Quat lrot = Quat::lookRotation(-f.sunDir, std::fabs(f.sunDir.y) > 0.99f ? Vec3::forward() : Vec3::up());
  centre = snapToTexels(centre, lrot, texel);
  float back = radius * kShadowEyeBack;
  f.lightDepth = back + radius * kShadowDepthPast;
  f.lightViewProj =
      Mat4::orthographic(-radius, radius, -radius, radius, 0.1f, f.lightDepth) * viewMatrixFor(centre + f.sunDir * back, lrot);
  f.shadowMatrix = clipToTexture() * f.lightViewProj;
  f.normalOffset = texel * kNormalOffsetTexels;
  // Receivers that use the map lie in the main camera's view, no farther than the map reaches.
  f.shadowReceivers = limitFar(frustumPlanes(mainCam->viewProjection()), view.position(), view.forward(),
                               settings.shadowDistance * (kShadowAhead + kShadowHalfSide));
  f.shadowOn = true;
  return f;
}

// The depth of every caster in the light's view whose shadow can fall where the main camera
// looks, into the shadow map.
void Renderer::drawShadowMap(const Frame& f) {
  Gpu& g = *gpu_;
  g.ensureShadowMap(settings.shadowMapSize);
  Planes planes = frustumPlanes(f.lightViewProj);
  Vec3 rays = -f.sunDir;
  g.order.clear();
  for (uint32_t i = 0; i < g.items.size(); ++i) {
    const Item& it = g.items[i];
    if (it.caster && sphereVisible(planes, it.center, it.radius) &&
        sweptSphereVisible(f.shadowReceivers, it.center, it.radius, rays, f.lightDepth))
      g.order.push_back(i);
  }
  std::sort(g.order.begin(), g.order.end(), g.byBatch(false));
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
  glViewport(0, 0, g.shadowSize, g.shadowSize);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kSlopeBias, kConstantBias);
  glUseProgram(g.depth.id);
  glUniformMatrix4fv(g.depth.viewProj, 1, GL_FALSE, f.lightViewProj.m);
  stats_.drawCalls += g.drawBatches(g.order, false);
  stats_.shadowInstances = int(g.order.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// One camera: its viewport cleared, the opaque meshes, the sky behind them, then transparent
// meshes and particles blended over.
void Renderer::drawCamera(const Camera& cam, const Frame& f) {
  Gpu& g = *gpu_;
  int tw = g.target.width(), th = g.target.height();
  int vx = int(cam.viewport.x * float(tw)), vy = int(cam.viewport.y * float(th));
  int vw = std::max(1, int(cam.viewport.width * float(tw))), vh = std::max(1, int(cam.viewport.height * float(th)));
  glViewport(vx, vy, vw, vh);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  if (cam.clearFlags == ClearFlags::Sky || cam.clearFlags == ClearFlags::SolidColor) {
    // The software tier's sky leaves the view below the horizon to the clear (see drawSkyStrip).
    Color sky = settings.perVertexShading ? skyBelowHorizon(settings) : settings.skyHorizon;
    Color c = cam.clearFlags == ClearFlags::Sky ? sky : cam.background;
    glClearColor(c.r, c.g, c.b, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (cam.clearFlags != ClearFlags::Nothing) glClear(clear);

  View v;
  Mat4 projection = cam.projectionMatrix(float(vw) / float(vh));
  v.viewProj = projection * cam.viewMatrix();
  v.eye = cam.transform().position();
  v.right = cam.transform().right(), v.up = cam.transform().up();
  std::vector<uint32_t> opaque, transparent;
  float pixelsPerMetre = projection.m[5] * float(vh) * 0.5f;  // 1 / tan(half the view's angle), in pixels
  g.visibleItems(frustumPlanes(v.viewProj), v.eye, settings.fog ? settings.fogEnd : 1e30f, pixelsPerMetre,
                 {settings.smallestPixels, settings.detailPixels}, opaque, transparent);
  stats_.instances += int(opaque.size() + transparent.size());
  if (settings.perVertexShading) g.biggestLast(opaque);

  drawOpaque(v, f, opaque);
  if (cam.clearFlags == ClearFlags::Sky) {
    settings.perVertexShading ? drawSkyStrip(v, f) : drawSky(v, f);
    drawSkySprites(v, f, 0.9f * std::min(cam.farClip, settings.fog ? settings.fogEnd : cam.farClip));
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!f.shadowOn && !blobs_.empty()) drawBlobShadows(v, f);
  if (!transparent.empty()) {
    glDepthMask(GL_FALSE);
    glUseProgram(g.lit.id);
    // Back to front: neighbours in that order of one mesh and texture (the faded ribs of a
    // container in the way) share a draw, whose instances are blended in the same order.
    stats_.drawCalls += g.drawBatches(transparent, true);
  }
  drawParticles(v, f);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// The lit shader's uniforms for one view, then the opaque meshes in batches.
void Renderer::drawOpaque(const View& v, const Frame& f, const std::vector<uint32_t>& opaque) {
  Gpu& g = *gpu_;
  const LitProgram& p = g.lit;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, v.viewProj.m);
  glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, f.shadowMatrix.m);
  glUniform1f(p.normalOffset, f.normalOffset);
  glUniform1i(p.tex, 0);
  glUniform1i(p.shadowMap, 1);
  glUniform1i(p.shadowOn, f.shadowOn ? 1 : 0);
  glUniform1f(p.shadowTexel, 1.0f / float(std::max(1, g.shadowSize)));
  glUniform1f(p.shadowStrength, f.light ? f.light->shadowStrength : 0);
  glUniform3f(p.sunDir, f.sunDir.x, f.sunDir.y, f.sunDir.z);
  uniform3(p.sunColor, f.sunColor);
  uniform3(p.ambientSky, settings.ambientSky);
  uniform3(p.ambientGround, settings.ambientGround);
  uniform3(p.fogColor, settings.fogColor);
  glUniform2f(p.fog, f.fogStart, f.fogScale);
  glUniform3f(p.cameraPos, v.eye.x, v.eye.y, v.eye.z);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, f.shadowOn ? g.shadowTex : 0);
  g.bilinear = settings.perVertexShading;
  stats_.drawCalls += g.drawBatches(opaque, true);
  g.bilinear = false;
}

// The sky gradient and the sun's glow wherever the opaque meshes left the far plane.
void Renderer::drawSky(const View& v, const Frame& f) {
  Gpu& g = *gpu_;
  const SkyProgram& p = g.sky;
  glDepthMask(GL_FALSE);
  glUseProgram(p.id);
  Mat4 inv = v.viewProj.inverse();
  glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, inv.m);
  glUniform3f(p.cameraPos, v.eye.x, v.eye.y, v.eye.z);
  uniform3(p.zenith, settings.skyZenith);
  uniform3(p.horizon, settings.skyHorizon);
  uniform3(p.ground, settings.skyGround);
  glUniform3f(p.sunDir, f.sunDir.x, f.sunDir.y, f.sunDir.z);
  uniform3(p.sunColor, f.sunColor);
  glBindVertexArray(g.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

// The sky as the sky shader paints it (its sun's disc is a sprite), as a few rows of triangles over the
// view at its far plane, coloured at their corners: behind everything drawn, and with the
// particles' program nothing is reckoned per pixel but the blend of the corners' colours.
void Renderer::drawSkyStrip(const View& v, const Frame& f) {
  constexpr int kRows = 12, kColumns = 4;
  constexpr float kFarNdc = 0.99999f;  // in front of the far plane, behind anything drawn
  // Below the horizon the sky fades to one colour, the view's clear colour, and rows wholly of
  // it are left out: the ground covers them. A full view of sky fragments, every one
  // depth-tested, costs a CPU rasteriser a tenth of its frame.
  Color below = skyBelowHorizon(settings);
  Gpu& g = *gpu_;
  Mat4 inv = v.viewProj.inverse();
  g.particleVerts.clear();
  g.particleIndices.clear();
  std::array<bool, kRows + 1> aboveGround{};
  for (int row = 0; row <= kRows; ++row)
    for (int col = 0; col <= kColumns; ++col) {
      float x = float(col) / kColumns * 2 - 1, y = float(row) / kRows * 2 - 1;
      float w = inv.m[3] * x + inv.m[7] * y + inv.m[11] * kFarNdc + inv.m[15];
      Vec3 p = inv.transformPoint({x, y, kFarNdc}) * (1 / w);
      Vec3 dir = (p - v.eye).normalized();
      bool above = dir.y > -kSkyBelowHorizon;
      if (above) aboveGround[size_t(row)] = true;
      // A centred uv: the soft circle's middle is opaque.
      Color c = above ? skyColor(settings, dir, f.sunDir, f.sunColor) : below;
      g.particleVerts.push_back({p, {0.5f, 0.5f}, c.rgba8()});
    }
  for (int row = 0; row < kRows; ++row) {
    if (!aboveGround[size_t(row)] && !aboveGround[size_t(row + 1)]) continue;
    for (int col = 0; col < kColumns; ++col) {
      auto i = uint32_t(row * (kColumns + 1) + col), up = i + kColumns + 1;
      g.particleIndices.insert(g.particleIndices.end(), {i, i + 1, up + 1, i, up + 1, up});
    }
  }
  if (g.particleIndices.empty()) return;
  beginParticles(v, f);
  const ParticleProgram& p = g.particle;
  uniform3(p.tint, Color::white());
  glUniform1f(p.additive, 0);
  glUniform2f(p.fog, 1e9f, 0);
  glDisable(GL_BLEND);
  g.drawParticleVerts();
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

// The clouds (and on the software tier the sun) as soft puffs `distance` from the eye, behind
// whatever stands nearer, in the particles' program: a few dozen triangles blended over the sky.
void Renderer::drawSkySprites(const View& v, const Frame& f, float distance) {
  Gpu& g = *gpu_;
  std::vector<SkySprite> sprites = skySprites(settings, f.sunDir, f.sunColor, settings.perVertexShading);
  beginParticles(v, f);
  const ParticleProgram& p = g.particle;
  uniform3(p.tint, Color::white());
  glUniform2f(p.fog, 1e9f, 0);
  glEnable(GL_BLEND);
  for (bool additive : {false, true}) {
    g.particleVerts.clear();
    g.particleIndices.clear();
    for (const SkySprite& s : sprites) {
      if (s.additive != additive) continue;
      Vec3 side = cross({0, 1, 0}, s.dir).normalized(), up = cross(s.dir, side);
      float half = distance * std::tan(s.radius);
      Vec3 c = v.eye + s.dir * distance;
      g.pushDisc(c, side * half, up * half, s.bottom, s.top);
    }
    if (g.particleIndices.empty()) continue;
    glUniform1f(p.additive, additive ? 1.f : 0.f);
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    g.drawParticleVerts();
    ++stats_.drawCalls;
  }
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

// A soft dark patch under each machine, in the particles' program and texture: four corners in
// the machine's frame, blended over the ground without writing depth.
void Renderer::drawBlobShadows(const View& v, const Frame& f) {
  Gpu& g = *gpu_;
  g.particleVerts.clear();
  g.particleIndices.clear();
  Planes planes = frustumPlanes(v.viewProj);
  for (BlobShadow* b : blobs_) {
    Vec2 half = b->halfSize();
    if (half.x <= 0 || half.y <= 0) continue;
    Mat4 w = b->transform().localToWorld();
    Vec3 c = b->patchCentre(f.sunDir);
    float rx = half.x * b->spread, rz = half.y * b->spread;
    if (!sphereVisible(planes, w.transformPoint(c), std::sqrt(rx * rx + rz * rz) * 1.5f)) continue;
    Color colour(0, 0, 0, b->darkness);
    Vec3 centre = w.transformPoint(c);
    g.pushDisc(centre, w.transformPoint(c + Vec3{rx, 0, 0}) - centre, w.transformPoint(c + Vec3{0, 0, rz}) - centre,
               colour, colour);
  }
  if (g.particleIndices.empty()) return;
  beginParticles(v, f);
  const ParticleProgram& p = g.particle;
  uniform3(p.tint, Color::white());
  glUniform1f(p.additive, 0);
  glUniform2f(p.fog, 1e9f, 0);  // the ground under it is fogged already: the patch only fades
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -2);  // over the ground it lies on, under everything standing on it
  g.drawParticleVerts();
  glDisable(GL_POLYGON_OFFSET_FILL);
  stats_.drawCalls++;
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

// Particles: camera-facing quads built on the CPU, farthest effect first, effects out of view
// skipped.
void Renderer::drawParticles(const View& v, const Frame& f) {
  std::vector<ParticleEffect*> effects = particles_;
  std::sort(effects.begin(), effects.end(), [&](ParticleEffect* a, ParticleEffect* b) {
    return (a->transform().position() - v.eye).lengthSquared() > (b->transform().position() - v.eye).lengthSquared();
  });
  Planes planes = frustumPlanes(v.viewProj);
  beginParticles(v, f);
  for (ParticleEffect* fx : effects) drawEffect(fx->particles(), fx->settings, v, f, planes);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

// The particle program's state for one view.
void Renderer::beginParticles(const View& v, const Frame& f) {
  Gpu& g = *gpu_;
  const ParticleProgram& p = g.particle;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, v.viewProj.m);
  glUniform3f(p.cameraPos, v.eye.x, v.eye.y, v.eye.z);
  glUniform2f(p.fog, f.fogStart, f.fogScale);
  glUniform1i(p.tex, 0);
  uniform3(p.fogColor, settings.fogColor);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sharedTexture(TextureKind::SoftCircle)->gpuName());
  glBindVertexArray(g.particleVao);
}

// One effect's particles, blended as the effect says.
void Renderer::drawEffect(const std::vector<Particle>& ps, const ParticleSettings& st, const View& v, const Frame& f,
                          const Planes& planes) {
  Gpu& g = *gpu_;
  const ParticleProgram& p = g.particle;
  if (ps.empty() || !g.buildQuads(ps, st, v.right, v.up, planes)) return;
  Color tint = st.additive ? Color::white() : settings.ambientSky * 0.55f + f.sunColor * 0.55f;
  uniform3(p.tint, tint);
  glUniform1f(p.additive, st.additive ? 1.f : 0.f);
  glBlendFunc(GL_SRC_ALPHA, st.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  g.drawParticleVerts();
  ++stats_.drawCalls;
  stats_.particles += int(ps.size());
}

void Renderer::render() {
  stats_ = {};
  if (!gpu::context()) return;
  if (!gpu_ || gpu_->context != gpu::context()) return gpuReady();  // the first frame stays quick
  // The procedural textures are made on workers from the second frame on: on a machine of two
  // cores they would take the first frame's from it.
  if (!warmup_) warmup_ = std::make_unique<Warmup>();
  Gpu& g = *gpu_;
  bool views = !cameras_.empty();
  measureAuto(views);
  if (!views && warmedUp()) return;
  if (views) {
    while (g.makeNextProgram(settings)) {
    }  // a view cannot wait for the head start
    gl::releaseCompiler();  // before the view's first draws take memory
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  g.target.begin(Screen::width(), Screen::height(), settings.renderScale, settings.msaaSamples);
  if (!warmedUp()) warmUp();
  g.triangles = 0;
  drawn_.clear();
  g.keep = keepDrawn ? &drawn_ : nullptr;
  if (views) drawViews();
  g.keep = nullptr;
  stats_.triangles = g.triangles;
  if (views || warmup_->presented) g.target.present();
  glViewport(0, 0, Screen::width(), Screen::height());
}

// The shadow map, then every camera in depth order.
void Renderer::drawViews() {
  Gpu& g = *gpu_;
  gatherItems();
  Frame f = frameLight();
  if (f.shadowOn) {
    drawShadowMap(f);
    g.target.bind();
  }
  std::vector<Camera*> cams = cameras_;
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  glEnable(GL_SCISSOR_TEST);
  for (Camera* cam : cams) drawCamera(*cam, f);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng
