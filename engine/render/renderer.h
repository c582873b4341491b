// The forward renderer: a world module that draws every enabled camera in depth order during the
// render phase, with a sun shadow map, hemisphere ambient light, distance fog and a sky gradient.
// Renderers that share a mesh, a texture and transparency are drawn as one instanced batch; only
// what a camera can see is drawn, and only casters whose shadow can reach its view go into the
// shadow map. The 3D view may be drawn smaller and multisampled offscreen (the quality level,
// see quality.h) and is then scaled into the window under the UI, which stays full size.
// It does GL work only while the window app has a context; headless it keeps its lists only.
//
// No hitches: from the first frame with a GPU the renderer gets ahead of the work that would
// otherwise stall the first frame needing it. The shared procedural textures are made on worker
// threads and uploaded here as they come, and every program and state the passes use is drawn
// once, off screen, a few milliseconds a frame, while the first scenes (the splash) wait anyway.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/render/quality.h"

namespace eng {

class BlobShadow;
class Camera;
class Light;
class Mesh;
class Texture;
class MeshRenderer;
class ParticleEffect;
struct Particle;
struct ParticleSettings;

struct RenderSettings {
  // The look.
  Color ambientSky = Color::hex(0x8c9cb4), ambientGround = Color::hex(0x5a5248);
  Color skyZenith = Color::hex(0x3f6fb5), skyHorizon = Color::hex(0xc4d6e6), skyGround = Color::hex(0x77736c);
  bool fog = true;
  Color fogColor = Color::hex(0xc4d6e6);
  // The cost: the quality level sets these (the defaults are High).
  float fogStart = 60, fogEnd = 320;   // metres from the camera; nothing past fogEnd is drawn
  float shadowDistance = 60;           // shadows are drawn this far from the main camera
  int shadowMapSize = 2048;
  int shadowTaps = 5;                  // 1: one filtered compare (a hard edge), 5: a soft edge
  int msaaSamples = 4;                 // of the 3D view (0: none)
  float renderScale = 1;               // the 3D view's size against the screen's, 0.25 to 1
  float particleShare = 1;             // of every particle effect's rate and cap
  // Light and fog reckoned per vertex with no highlights, the sky as a few coloured triangles, and
  // blob shadows when there is no shadow map (shadowMapSize 0): the software tier.
  bool perVertexShading = false;
  // A round mesh farther from the camera than this many of its radii is drawn coarse, and past
  // three times as many coarser still.
  float coarseBeyondRadii = 14;
  // The same for a mesh whose coarse version differs only at its rounded edges.
  float edgesCoarseBeyondRadii = 14;
  // A mesh whose bounding sphere's radius covers fewer pixels of the 3D view than this is not
  // drawn, and one marked as detail (MeshRenderer::detail) below detailPixels (0: all drawn).
  float smallestPixels = 0, detailPixels = 0;
};

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;       // mesh instances drawn by the cameras, after culling
  int shadowInstances = 0;
  int particles = 0;
  int triangles = 0;       // of meshes, shadow map included (what a software GPU bins)
};

class Renderer : public Module {
 public:
  Renderer();
  ~Renderer() override;

  RenderSettings settings;
  const RenderStats& stats() const { return stats_; }

  // Sets the quality level (Auto is resolved once the GPU is known, see quality.h) and a render
  // scale that overrides the level's (0: the level's own); the settings follow at once.
  void setQuality(GraphicsQuality q, float renderScale = 0);
  GraphicsQuality requestedQuality() const { return requested_; }
  // The level the settings follow: Auto's pick, or High while no GPU has been seen.
  GraphicsQuality activeQuality() const { return active_; }
  // Whether the start-up work is done: textures uploaded, every program and state drawn once.
  bool warmedUp() const;

  // Components register while enabled on an active object.
  void add(MeshRenderer* r);
  void remove(MeshRenderer* r);
  void add(Camera* c);
  void remove(Camera* c);
  void add(Light* l);
  void remove(Light* l);
  void add(ParticleEffect* p);
  void remove(ParticleEffect* p);
  void add(BlobShadow* b);
  void remove(BlobShadow* b);
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<ParticleEffect*>& particleEffects() const { return particles_; }
  // The first enabled light: the sun.
  Light* sun() const { return lights_.empty() ? nullptr : lights_.front(); }

  void render() override;
  int order() const override { return 100; }  // the 3D view, under the UI

  // One lit draw of the last frame: a mesh and texture and its instances, kInstanceFloats each
  // (three model matrix rows, colour, tiling and offset, then specular, unlit, receives shadows).
  struct DrawnRun {
    static constexpr int kInstanceFloats = 24;
    Mesh* mesh;
    Texture* texture;
    std::vector<float> instances;
  };
  // With keepDrawn set, the cameras' lit draws of the last frame, after culling and level of
  // detail (a benchmark draws them bare to compare); empty otherwise.
  bool keepDrawn = false;
  const std::vector<DrawnRun>& drawn() const { return drawn_; }

 private:
  struct Gpu;
  struct Frame;
  struct Warmup;
  // One camera's view of the world.
  struct View {
    Mat4 viewProj;
    Vec3 eye, right, up;
  };
  void choose(GraphicsQuality q);
  void gpuReady();
  void measureAuto(bool drewView);
  void gatherItems();
  Frame frameLight() const;
  void drawShadowMap(const Frame& f);
  void drawCamera(const Camera& cam, const Frame& f);
  void drawOpaque(const View& v, const Frame& f, const std::vector<uint32_t>& opaque);
  void drawSky(const View& v, const Frame& f);
  void drawSkyStrip(const View& v, const Frame& f);
  void drawSkySprites(const View& v, const Frame& f, float distance);
  void drawBlobShadows(const View& v, const Frame& f);
  void drawParticles(const View& v, const Frame& f);
  void beginParticles(const View& v, const Frame& f);
  void drawEffect(const std::vector<Particle>& particles, const ParticleSettings& settings, const View& v,
                  const Frame& f, const std::array<Vec4, 6>& planes);
  void drawViews();
  void warmUp();
  void warmUpDraws(const std::function<bool()>& spent);

  std::vector<MeshRenderer*> meshes_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleEffect*> particles_;
  std::vector<BlobShadow*> blobs_;
  std::vector<DrawnRun> drawn_;
  std::unique_ptr<Gpu> gpu_;
  std::unique_ptr<Warmup> warmup_;
  RenderStats stats_;
  GraphicsQuality requested_ = GraphicsQuality::High, active_ = GraphicsQuality::High;
  float scaleOverride_ = 0;
  bool software_ = false;  // the GPU seen runs on the CPU
  SlowGpuMeter meter_;
};

}  // namespace eng
