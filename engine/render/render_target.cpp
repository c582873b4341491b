/*
 * Renders the 3D view into an offscreen buffer, possibly smaller than the screen and multisampled,
 * and copies it to the window. begin() remakes the buffers if the context, size or sample count
 * changed, then binds and clears them; drawing follows, and present() resolves and scales the
 * picture. The screen size given to begin() is kept for present(), which leaves the default
 * framebuffer bound.
 */
#include "engine/render/render_target.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/gpu.h"

namespace eng {

namespace {

GLuint renderbuffer(GLenum format, int w, int h, int samples) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 0)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  return rb;
}

GLuint framebuffer(GLuint color, GLuint depth) {
  GLuint fb = 0;
  glGenFramebuffers(1, &fb);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  // An incomplete framebuffer is only logged; its name is still returned and it stays bound.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) logError("render: offscreen view incomplete");
  return fb;
}

void deleteRenderbuffer(GLuint& rb) {
  if (rb) glDeleteRenderbuffers(1, &rb);
  rb = 0;
}

void deleteFramebuffer(GLuint& fb) {
  if (fb) glDeleteFramebuffers(1, &fb);
  fb = 0;
}

}  // namespace

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  // Names are deleted only in the context that made them; in another they could belong to
  // something else.
  if (context_ == gpu::context()) {
    deleteFramebuffer(fbo_);
    deleteFramebuffer(resolveFbo_);
    deleteRenderbuffer(color_);
    deleteRenderbuffer(depth_);
    deleteRenderbuffer(resolved_);
  }
  fbo_ = resolveFbo_ = color_ = depth_ = resolved_ = 0;  // a lost context took them along
  width_ = height_ = 0;
  // No clamped sample count equals -1, so the next begin() makes new buffers.
  samples_ = -1;
}

void RenderTarget::make(int w, int h, int samples) {
  release();
  context_ = gpu::context();
  width_ = w, height_ = h, samples_ = samples;
  color_ = renderbuffer(GL_RGBA8, w, h, samples);
  depth_ = renderbuffer(GL_DEPTH_COMPONENT24, w, h, samples);
  fbo_ = framebuffer(color_, depth_);
  if (samples > 0) {
    // Single-sampled and without depth, since only colour is copied out.
    resolved_ = renderbuffer(GL_RGBA8, w, h, 0);
    resolveFbo_ = framebuffer(resolved_, 0);
  }
}

void RenderTarget::begin(int screenW, int screenH, float scale, int samples) {
  // Asked once, on the first call, which therefore needs a live context.
  static const int maxSamples = [] {
    GLint n = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &n);
    return int(n);
  }();
  samples = std::clamp(samples, 0, maxSamples);
  scale = std::clamp(scale, 0.25f, 1.0f);
  screenW_ = screenW, screenH_ = screenH;
  // Never below one pixel, even for a minimised window. 1280 x 720 at 0.75 becomes 960 x 540.
  int w = std::max(1, int(std::lround(float(screenW) * scale))), h = std::max(1, int(std::lround(float(screenH) * scale)));
  if (context_ != gpu::context() || w != width_ || h != height_ || samples != samples_) make(w, h, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, w, h);
  // glClear obeys the scissor and the depth mask, so state left by earlier drawing would leave
  // parts uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTarget::present() {
  if (!fbo_) return;
  // The scissor would clip the blits too.
  glDisable(GL_SCISSOR_TEST);
  GLuint from = fbo_;
  if (samples_ > 0) {
    // Multisamples resolve only between framebuffers of one size and format: our own first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    from = resolveFbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the enlargement.
  GLenum filter = width_ == screenW_ && height_ == screenH_ ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenW_, screenH_, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
