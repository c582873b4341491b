// The forward renderer: a world module that draws every enabled camera in depth order during the
// render phase, with a sun shadow map, hemisphere ambient light, distance fog and a sky gradient.
// Renderers that share a mesh, a texture and transparency are drawn as one instanced batch.
// It does GL work only while the window app has a context; headless it keeps its lists only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/color.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;

struct RenderSettings {
  Color ambientSky = Color::hex(0x8c9cb4), ambientGround = Color::hex(0x5a5248);
  Color skyZenith = Color::hex(0x3f6fb5), skyHorizon = Color::hex(0xc4d6e6), skyGround = Color::hex(0x77736c);
  bool fog = true;
  Color fogColor = Color::hex(0xc4d6e6);
  float fogStart = 60, fogEnd = 320;   // metres from the camera
  float shadowDistance = 60;           // shadows are drawn this far from the main camera
  int shadowMapSize = 2048;
};

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;       // mesh instances drawn by the cameras, after culling
  int shadowInstances = 0;
  int particles = 0;
};

class Renderer : public Module {
 public:
  Renderer();
  ~Renderer() override;

  RenderSettings settings;
  const RenderStats& stats() const { return stats_; }

  // Components register while enabled on an active object.
  void add(MeshRenderer* r);
  void remove(MeshRenderer* r);
  void add(Camera* c);
  void remove(Camera* c);
  void add(Light* l);
  void remove(Light* l);
  void add(ParticleEffect* p);
  void remove(ParticleEffect* p);
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<ParticleEffect*>& particleEffects() const { return particles_; }
  // The first enabled light: the sun.
  Light* sun() const { return lights_.empty() ? nullptr : lights_.front(); }

  void render() override;
  int order() const override { return 100; }  // the 3D view, under the UI

 private:
  struct Gpu;
  struct Frame;
  // One camera's view of the world.
  struct View {
    Mat4 viewProj;
    Vec3 eye, right, up;
  };
  void gatherItems();
  Frame frameLight() const;
  void drawShadowMap(const Frame& f);
  void drawCamera(const Camera& cam, const Frame& f);
  void drawOpaque(const View& v, const Frame& f, const std::vector<uint32_t>& opaque);
  void drawSky(const View& v, const Frame& f);
  void drawParticles(const View& v, const Frame& f);

  std::vector<MeshRenderer*> meshes_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleEffect*> particles_;
  std::unique_ptr<Gpu> gpu_;
  RenderStats stats_;
};

}  // namespace eng
