#include <algorithm>
#include <functional>

#include "engine/render/renderer_gpu.h"

namespace eng {

using render_detail::Item;
using render_detail::setColor;

// A few milliseconds of the head start: compile the programs, copy the view into the window
// once, upload the textures whose pixels are made, then draw each pass's program once per state
// the passes use, into the view's corner, and clear it.
void Renderer::warmUp() {
  Warmup& w = *warmup_;
  Gpu& g = *gpu_;
  auto start = std::chrono::steady_clock::now();
  auto spent = [&] { return std::chrono::steady_clock::now() - start >= Warmup::kBudget; };
  if (g.makeNextProgram(settings)) return;             // a compile is this frame's step
  if (!w.presented) return void(w.presented = true);   // render() copies the view this frame
  auto uploadable = [&](const Texture& t) { return t.onGpu() || t.ready(); };
  while (w.uploaded < w.textures.size() && uploadable(*w.textures[w.uploaded]) && !spent()) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, w.textures[w.uploaded++]->gpuName());
  }
  if (w.uploaded < w.textures.size() || spent()) return;  // the draws want every texture in place
  warmUpDraws(spent);
}

// The draws of the head start, one program in one state each, until the budget is spent: each
// way of sampling a texture lit opaque and blended, then lit without shadows, the sky, the
// particles' two blends, the depth pass into the shadow map (the sky and the depth pass only
// where the quality level has them). All into the view's corner, cleared after.
void Renderer::warmUpDraws(const std::function<bool()>& spent) {
  Warmup& w = *warmup_;
  Gpu& g = *gpu_;
  // One item: the quad over the whole view, drawn with no transform (it is one unit across).
  g.items.resize(1);
  Item& it = g.items[0];
  it = Item{&w.quad, &w.quad, whiteTexture().get(), false, true, false, {}, 1, 0, {}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) it.instance.row[r][c] = r == c ? 2.f : 0.f;
  setColor(it.instance.color, Color(1, 1, 1, 0));
  it.instance.uv[0] = it.instance.uv[1] = 1;
  it.instance.params[2] = 1;
  View v{Mat4{}, {}, Vec3::right(), Vec3::up()};
  Frame f = frameLight();
  bool shadowMap = settings.shadowMapSize > 0, sky = !settings.perVertexShading;
  f.shadowOn = shadowMap;
  if (shadowMap) g.ensureShadowMap(settings.shadowMapSize);

  glDisable(GL_CULL_FACE);
  int textures = int(w.samplings.size()), steps = 2 * textures + 4;
  while (w.drawStep < steps && !spent()) {
    int s = w.drawStep++;
    g.target.bind();
    glViewport(0, 0, g.target.width(), g.target.height());
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, Warmup::kCorner, Warmup::kCorner);
    if (s < 2 * textures) {
      it.texture = w.samplings[size_t(s / 2)];
      bool blended = s % 2 == 1;
      blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(blended ? GL_FALSE : GL_TRUE);
      drawOpaque(v, f, {0});
      continue;
    }
    switch (s - 2 * textures) {
      case 0: {
        Frame unshadowed = f;
        unshadowed.shadowOn = false;
        drawOpaque(v, unshadowed, {0});
        break;
      }
      case 1: sky ? drawSky(v, f) : drawSkyStrip(v, f); break;
      case 2: {
        glEnable(GL_BLEND);
        const std::vector<Particle> one(1);
        beginParticles(v, f);
        for (ParticlePreset kind : {ParticlePreset::Smoke, ParticlePreset::Sparks})
          drawEffect(one, ParticleEffect::preset(kind), v, f, frustumPlanes(Mat4{}));
        glBindVertexArray(0);
        break;
      }
      default: {
        if (!shadowMap) break;
        Frame lightOnly = f;
        lightOnly.lightViewProj = Mat4{};
        lightOnly.shadowReceivers = frustumPlanes(Mat4{});
        drawShadowMap(lightOnly);
      }
    }
  }
  g.target.bind();
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, Warmup::kCorner, Warmup::kCorner);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  g.items.clear();
  stats_ = {};
  w.done = w.drawStep >= steps;
}

}  // namespace eng
