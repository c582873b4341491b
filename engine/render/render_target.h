// Where the 3D view is drawn: an offscreen framebuffer of its own size and sample count, then
// resolved and scaled into the window, under the UI that is always drawn at full size. The
// window itself needs no depth buffer.
#pragma once

#include <cstdint>

#include "engine/render/gl.h"

namespace eng {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Binds the target for a screen of `screenW` x `screenH` pixels, drawn at `scale` of that with
  // `samples` (clamped to what the GPU offers), and clears it (colour black, depth far).
  void begin(int screenW, int screenH, float scale, int samples);
  // Binds the view again (after drawing elsewhere, such as the shadow map).
  void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
  // Copies the view into the window's framebuffer and leaves that bound.
  void present();

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();
  void make(int w, int h, int samples);

  uint32_t context_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
  int screenW_ = 0, screenH_ = 0;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;  // the view, multisampled when asked
  GLuint resolveFbo_ = 0, resolved_ = 0;    // one sample per pixel, when the view has more
};

}  // namespace eng
