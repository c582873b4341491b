// The renderer's GL side, shared by its two sources (renderer.cpp: the passes;
// renderer_warmup.cpp: the start-up head start). Nothing else includes it.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/culling.h"
#include "engine/render/gl.h"
#include "engine/render/gpu.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/programs.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_gen.h"

namespace eng {

namespace render_detail {

// One mesh instance as the vertex shader reads it: the model matrix's top three rows, colour,
// texture tiling and offset, and (specular, unlit, receives shadows).
struct Instance {
  float row[3][4];
  float color[4];
  float uv[4];
  float params[4];
};
static_assert(sizeof(Instance) == Renderer::DrawnRun::kInstanceFloats * sizeof(float));

struct ParticleVertex {
  Vec3 position;
  Vec2 uv;
  uint32_t color;
};

struct Item {
  Mesh* mesh;        // lit: its coarse version where it is small on screen
  Mesh* shadowMesh;  // in the shadow map: coarse wherever it has one (see gatherItems)
  Texture* texture;
  bool transparent, caster, detail;
  Vec3 center;
  float radius;
  float distance;  // from the camera being drawn
  Instance instance;
  Mesh* drawn(bool lit) const { return lit ? mesh : shadowMesh; }
};

inline void setColor(float* out, const Color& c) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }

}  // namespace render_detail

// The sun and its shadow map for one frame, shared by every camera.
struct Renderer::Frame {
  Light* light = nullptr;
  Vec3 sunDir{0.3f, 0.8f, 0.2f};  // towards the sun
  Color sunColor{0, 0, 0};
  bool shadowOn = false;
  Mat4 lightViewProj, shadowMatrix;
  float normalOffset = 0;
  float lightDepth = 0;  // how far the light's view reaches along its rays
  Planes shadowReceivers{};  // the main camera's view, as far as shadows are drawn
  float fogStart = 1e9f, fogScale = 0;
};

struct Renderer::Gpu {
  using Instance = render_detail::Instance;
  using Item = render_detail::Item;
  using ParticleVertex = render_detail::ParticleVertex;

  uint32_t context = 0;
  LitProgram lit;
  DepthProgram depth;
  SkyProgram sky;
  ParticleProgram particle;
  GLuint instances = 0, emptyVao = 0, particleVao = 0, particleVbo = 0, particleIbo = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  RenderTarget target;
  std::vector<Item> items;
  std::vector<uint32_t> order;
  std::vector<Instance> upload;
  std::vector<ParticleVertex> particleVerts;
  std::vector<uint32_t> particleIndices;

  Gpu() {
    context = gpu::context();
    glGenBuffers(1, &instances);
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glGenBuffers(1, &particleIbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, color));
    glBindVertexArray(0);
  }

  ~Gpu() {
    if (context != gpu::context()) return;  // the context went first and took our names with it
    for (GLuint p : {lit.id, depth.id, sky.id, particle.id})
      if (p) glDeleteProgram(p);
    gl::deleteBuffer(instances, context);
    gl::deleteBuffer(particleVbo, context);
    gl::deleteBuffer(particleIbo, context);
    gl::deleteVertexArray(emptyVao, context);
    gl::deleteVertexArray(particleVao, context);
    gl::deleteTexture(shadowTex, context);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    for (GLuint& s : samplers)
      if (s) glDeleteSamplers(1, &s);
  }

  // Compiles the next program the settings' passes use and that is not made yet (the lit one
  // for their shadow taps and shading, which a quality change may replace; the shadow map's only
  // with a shadow map, the sky's only for a sky reckoned per pixel); false when all are made.
  bool makeNextProgram(const RenderSettings& s) {
    int taps = s.shadowTaps;
    bool perVertex = s.perVertexShading;
    if (lit.id && (lit.shadowTaps != taps || lit.perVertex != perVertex)) glDeleteProgram(lit.id), lit = {};
    if (!lit.id) return lit = makeLitProgram(taps, perVertex), true;
    if (!particle.id) return particle = makeParticleProgram(), true;
    if (!depth.id && s.shadowMapSize > 0) return depth = makeDepthProgram(), true;
    if (!sky.id && !perVertex) return sky = makeSkyProgram(), true;
    return false;
  }

  // A soft disc (the particle program's circle, inscribed in the square centre ± right ± up) as
  // the octagon around it, coloured from `bottom` at the lower edge to `top` at the upper one:
  // the square's corners hold nothing, but a CPU rasteriser would shade and blend them.
  void pushDisc(Vec3 centre, Vec3 right, Vec3 up, const Color& bottom, const Color& top) {
    constexpr float k = 0.41421356f;  // tan(22.5 degrees): where the octagon's sides meet
    constexpr float corners[8][2] = {{-k, -1}, {k, -1}, {1, -k}, {1, k}, {k, 1}, {-k, 1}, {-1, k}, {-1, -k}};
    auto base = uint32_t(particleVerts.size());
    for (const auto& c : corners) {
      uint32_t colour = lerp(bottom, top, (c[1] + 1) * 0.5f).rgba8();
      particleVerts.push_back({centre + right * c[0] + up * c[1], {(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f}, colour});
    }
    for (uint32_t i = 1; i + 1 < 8; ++i) particleIndices.insert(particleIndices.end(), {base, base + i, base + i + 1});
  }

  // Draws particleVerts and particleIndices as triangles with the particle program's state.
  void drawParticleVerts() {
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVerts.size() * sizeof(particleVerts[0])), particleVerts.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(particleIndices.size() * 4), particleIndices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(particleIndices.size()), GL_UNSIGNED_INT, nullptr);
  }

  void ensureShadowMap(int size) {
    if (shadowSize == size) return;
    gl::deleteTexture(shadowTex, context);
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    // 16 bits over the light's depth range: a few millimetres a step at the shadow distances we
    // use, and half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize = size;
  }

  // Orders items so that those of one mesh and texture lie together.
  auto byBatch(bool lit) const {
    return [this, lit](uint32_t a, uint32_t b) {
      const Item &x = items[a], &y = items[b];
      return x.drawn(lit) != y.drawn(lit) ? x.drawn(lit) < y.drawn(lit) : x.texture < y.texture;
    };
  }

  // The items inside `planes`, nearer than `farthest` and not too small for `limits` (the
  // smallest radius drawn, in pixels, of any item and of a detail; 0: no limit) where a metre at
  // a metre's distance is `pixelsPerMetre` pixels: opaque ones in batch order, transparent ones
  // back to front.
  void visibleItems(const Planes& planes, Vec3 eye, float farthest, float pixelsPerMetre, Vec2 limits,
                    std::vector<uint32_t>& opaque, std::vector<uint32_t>& transparent) {
    for (uint32_t i = 0; i < items.size(); ++i) {
      Item& it = items[i];
      if (!sphereVisible(planes, it.center, it.radius)) continue;
      it.distance = (it.center - eye).length();
      if (it.distance - it.radius > farthest) continue;  // all fog
      if (it.radius * pixelsPerMetre < (it.detail ? limits.y : limits.x) * it.distance) continue;
      (it.transparent ? transparent : opaque).push_back(i);
    }
    std::sort(opaque.begin(), opaque.end(), byBatch(true));
    std::sort(transparent.begin(), transparent.end(),
              [&](uint32_t a, uint32_t b) { return items[a].distance > items[b].distance; });
  }

  // Reorders batch-ordered `ids` so that batches of small things come first and those of the
  // biggest (the ground, the backdrop) last: what stands on the ground hides it from the depth
  // test before it is shaded, instead of being shaded over it.
  void biggestLast(std::vector<uint32_t>& ids) const {
    struct Run {
      size_t first, count;
      float biggest;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < ids.size(); ++i) {
      const Item& it = items[ids[i]];
      const Item* prev = i ? &items[ids[i - 1]] : nullptr;
      if (!prev || prev->mesh != it.mesh || prev->texture != it.texture) runs.push_back({i, 0, 0});
      runs.back().count++;
      runs.back().biggest = std::max(runs.back().biggest, it.radius);
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.biggest < b.biggest; });
    std::vector<uint32_t> sorted;
    sorted.reserve(ids.size());
    for (const Run& r : runs)
      sorted.insert(sorted.end(), ids.begin() + long(r.first), ids.begin() + long(r.first + r.count));
    ids.swap(sorted);
  }

  int triangles = 0;  // drawn by drawBatches since the frame began
  // Textured draws read one mipmap level, bilinear, instead of blending two: a CPU rasteriser
  // spends a good share of its frame in the texture reads.
  bool bilinear = false;
  std::vector<DrawnRun>* keep = nullptr;  // where the lit draws are kept, when they are
  GLuint samplers[3] = {};                // one mipmap level, bilinear: clamped, repeating; nearest

  // The sampler that reads `t` from its nearest mipmap level, or its one texel unfiltered (the
  // plain meshes' white: filtering it costs four reads for the same colour); 0, the texture's
  // own sampling, for a texture without mipmaps or filtering.
  GLuint cheapSampler(const Texture& t) {
    bool single = t.width() == 1 && t.height() == 1;
    if (!single && (!t.mipmaps || !t.linear)) return 0;
    GLuint& s = samplers[single ? 2 : t.repeat ? 1 : 0];
    if (s) return s;
    glGenSamplers(1, &s);
    GLint wrap = t.repeat && !single ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, single ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, single ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    return s;
  }

  // Uploads the instances of `ids` and draws them in runs of the same mesh and texture: lit and
  // textured, or into the shadow map.
  int drawBatches(const std::vector<uint32_t>& ids, bool textured) {
    if (ids.empty()) return 0;
    upload.clear();
    for (uint32_t i : ids) upload.push_back(items[i].instance);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload.size() * sizeof(Instance)), upload.data(), GL_STREAM_DRAW);
    int calls = 0;
    for (size_t first = 0; first < ids.size();) {
      const Item& head = items[ids[first]];
      size_t last = first + 1;
      Mesh* mesh = head.drawn(textured);
      while (last < ids.size() && items[ids[last]].drawn(textured) == mesh && items[ids[last]].texture == head.texture)
        ++last;
      glBindVertexArray(mesh->vertexArray());
      glBindBuffer(GL_ARRAY_BUFFER, instances);
      for (int a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(GLuint(3 + a));
        glVertexAttribPointer(GLuint(3 + a), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              (void*)(first * sizeof(Instance) + size_t(a) * 16));
        glVertexAttribDivisor(GLuint(3 + a), 1);
      }
      if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, head.texture->gpuName());
        glBindSampler(0, bilinear ? cheapSampler(*head.texture) : 0);
      }
      glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                              GLsizei(last - first));
      if (keep && textured) {
        const float* from = &upload[first].row[0][0];
        keep->push_back(
            {mesh, head.texture, std::vector<float>(from, from + (last - first) * DrawnRun::kInstanceFloats)});
      }
      triangles += int(mesh->indices.size() / 3 * (last - first));
      ++calls;
      first = last;
    }
    glBindVertexArray(0);
    if (bilinear) glBindSampler(0, 0);
    return calls;
  }

  // One camera-facing quad per particle, sized and coloured by its age; false when the effect
  // lies outside `planes`.
  bool buildQuads(const std::vector<Particle>& ps, const ParticleSettings& st, Vec3 right, Vec3 up,
                  const Planes& planes) {
    Vec3 lo = ps.front().position, hi = lo;
    for (const Particle& p : ps) {
      lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
      hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
    }
    float biggest = std::max(st.startSize, st.endSize);
    if (!sphereVisible(planes, (lo + hi) * 0.5f, (hi - lo).length() * 0.5f + biggest)) return false;
    particleVerts.clear();
    particleIndices.clear();
    for (const Particle& p : ps) {
      float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
      float half = lerp(st.startSize, st.endSize, t) * 0.5f;
      Color c = lerp(st.startColor, st.endColor, t);
      pushDisc(p.position, right * half, up * half, c, c);
    }
    return true;
  }
};

// The start-up head start (see the top of renderer.h): a queue of small steps, each compiling
// a program, uploading a texture or drawing one program in one state into a corner of the view
// that is cleared again, run a few milliseconds a frame.
struct Renderer::Warmup {
  static constexpr auto kBudget = std::chrono::milliseconds(4);
  static constexpr int kCorner = 4;  // pixels

  std::vector<std::shared_ptr<Texture>> textures;  // the shared ones, then white
  std::vector<Texture*> samplings;                 // one of them for each way of sampling
  size_t uploaded = 0;
  int drawStep = 0;
  bool presented = false;  // the copy into the window has been made once
  bool done = false;
  Mesh quad;  // covers the view whatever the camera: drawn with no transform at all
  Warmup() : quad(makePrimitive(Primitive::Quad)) {
    textures = prepareSharedTextures();
    textures.push_back(whiteTexture());
    // A GPU builds its programs per way of sampling (format, wrap, filters), not per texture.
    auto same = [](const Texture* a, const Texture* b) {
      return a->format() == b->format() && a->repeat == b->repeat && a->mipmaps == b->mipmaps && a->linear == b->linear;
    };
    for (const auto& t : textures)
      if (std::none_of(samplings.begin(), samplings.end(), [&](Texture* s) { return same(s, t.get()); }))
        samplings.push_back(t.get());
  }
};

}  // namespace eng
