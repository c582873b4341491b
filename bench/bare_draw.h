// What the renderer's own draws cost bare: the lit draws of its last frame (kept with
// Renderer::keepDrawn: after culling and level of detail, with the tier's lit shader), drawn
// again from the same camera with the instances uploaded once, one instanced draw per mesh and
// texture, straight into the window's framebuffer at the 3D view's size: no shadow map, sky,
// particles, UI, multisampling or scaling into the window.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/programs.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace bench {

// Flattens the renderer's kept runs into one static instance buffer and replays them. The
// constructor copies the instance data, camera matrix, sun, ambient and fog, so later changes to
// the scene's camera or lights don't reach draw(), which can then be called any number of times.
// Meshes and textures are only borrowed and must outlive this object. Construction, draw() and
// destruction all need the GL context current.
class BareDraw {
 public:
  // `renderer` has drawn a frame with keepDrawn set.
  BareDraw(const eng::Renderer& renderer, const eng::Camera& camera)
      : lit_(eng::makeLitProgram(renderer.settings.shadowTaps, renderer.settings.perVertexShading)) {
    using namespace eng;
    std::vector<float> all;
    for (const Renderer::DrawnRun& r : renderer.drawn()) {
      size_t n = r.instances.size() / Renderer::DrawnRun::kInstanceFloats;
      // The run's start is counted in instances, so it must be taken before its floats are
      // appended: runs of 3 and 5 instances start at 0 and 3.
      runs_.push_back({r.mesh, r.texture, all.size() / kFloats, n});
      all.insert(all.end(), r.instances.begin(), r.instances.end());
      triangles_ += int(r.mesh->indices.size() / 3 * n);
    }
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(float)), all.data(), GL_STATIC_DRAW);
    const RenderSettings& s = renderer.settings;
    float scale = std::clamp(s.renderScale, 0.25f, 1.0f);
    // At least one pixel each way, so the aspect ratio below never divides by zero. A 1280 x 720
    // screen at scale 0.5 gives 640 x 360.
    width_ = std::max(1, int(std::lround(float(Screen::width()) * scale)));
    height_ = std::max(1, int(std::lround(float(Screen::height()) * scale)));
    viewProj_ = camera.projectionMatrix(float(width_) / float(height_)) * camera.viewMatrix();
    eye_ = camera.transform().position();
    sky_ = s.skyHorizon;
    Light* sun = renderer.sun();
    // Negated because the shader is given the direction towards the sun, not the way its light
    // travels; without a sun, a fixed high direction and white stand in.
    sunDir_ = sun ? -sun->transform().forward() : Vec3{0.3f, 0.8f, 0.2f};
    sunColor_ = sun ? sun->color * sun->intensity : Color::white();
    ambientSky_ = s.ambientSky, ambientGround_ = s.ambientGround, fogColor_ = s.fogColor;
    // Fog goes over as its start and the inverse of its length: 50 to 250 gives 50 and 0.005. The
    // lower bound keeps an empty or reversed range from dividing by zero or turning negative.
    fog_[0] = s.fogStart, fog_[1] = 1 / std::max(1e-3f, s.fogEnd - s.fogStart);
  }
  ~BareDraw() {
    glDeleteBuffers(1, &vbo_);
    glDeleteProgram(lit_.id);
  }
  BareDraw(const BareDraw&) = delete;
  BareDraw& operator=(const BareDraw&) = delete;

  int instances() const {
    size_t n = 0;
    for (const Run& r : runs_) n += r.count;
    return int(n);
  }
  int triangles() const { return triangles_; }

  // One frame: clear, then every batch.
  void draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glClearColor(sky_.r, sky_.g, sky_.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(lit_.id);
    glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, viewProj_.m);
    glUniform3f(lit_.sunDir, sunDir_.x, sunDir_.y, sunDir_.z);
    glUniform3f(lit_.sunColor, sunColor_.r, sunColor_.g, sunColor_.b);
    glUniform3f(lit_.ambientSky, ambientSky_.r, ambientSky_.g, ambientSky_.b);
    glUniform3f(lit_.ambientGround, ambientGround_.r, ambientGround_.g, ambientGround_.b);
    glUniform3f(lit_.fogColor, fogColor_.r, fogColor_.g, fogColor_.b);
    glUniform2f(lit_.fog, fog_[0], fog_[1]);
    glUniform3f(lit_.cameraPos, eye_.x, eye_.y, eye_.z);
    glUniform1i(lit_.shadowOn, 0);
    glUniform1i(lit_.tex, 0);
    glUniform1i(lit_.shadowMap, 1);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : runs_) {
      glBindVertexArray(r.mesh->vertexArray());
      glBindBuffer(GL_ARRAY_BUFFER, vbo_);
      // ES 3.0 has no base instance for a draw, so each run is selected by moving the pointers to
      // its first instance. They are stored in the mesh's vertex array, and runs sharing a mesh
      // overwrite each other's, hence setting them again before every draw.
      for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(3 + a);
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                              (void*)((r.first * kFloats + a * 4) * sizeof(float)));
        glVertexAttribDivisor(3 + a, 1);
      }
      glBindTexture(GL_TEXTURE_2D, r.texture->gpuName());
      glDrawElementsInstanced(GL_TRIANGLES, GLsizei(r.mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                              GLsizei(r.count));
    }
    // Unbound so that later attribute or index buffer calls don't alter the last mesh's vertex
    // array.
    glBindVertexArray(0);
  }

 private:
  static constexpr size_t kFloats = eng::Renderer::DrawnRun::kInstanceFloats;
  struct Run {
    eng::Mesh* mesh;
    eng::Texture* texture;
    size_t first, count;
  };
  eng::LitProgram lit_;
  std::vector<Run> runs_;
  GLuint vbo_ = 0;
  int width_ = 0, height_ = 0, triangles_ = 0;
  eng::Mat4 viewProj_;
  eng::Vec3 eye_, sunDir_;
  eng::Color sky_, sunColor_, ambientSky_, ambientGround_, fogColor_;
  float fog_[2] = {};
};

}  // namespace bench
