#include "engine/render/texture.h"

#include <cassert>

#include "engine/render/gl.h"
#include "engine/render/gpu.h"

namespace eng {

Texture::Texture(int w, int h, TextureFormat f, std::vector<uint8_t> px)
    : width_(w), height_(h), format_(f), pixels_(std::move(px)) {
  assert(w > 0 && h > 0 && pixels_.size() == size_t(w) * size_t(h) * (f == TextureFormat::RGBA8 ? 4 : 1));
}

Texture::~Texture() { gl::deleteTexture(name_, context_); }

uint32_t Texture::gpuName() {
  uint32_t ctx = gpu::context();
  assert(ctx && "drawing needs a GL context");
  if (context_ != ctx) {
    name_ = 0;
    context_ = ctx;
    dirty_ = true;
  }
  if (!dirty_) return name_;
  bool fresh = name_ == 0;
  if (fresh) glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum internal = format_ == TextureFormat::RGBA8 ? GL_RGBA8 : GL_R8;
  GLenum layout = format_ == TextureFormat::RGBA8 ? GL_RGBA : GL_RED;
  if (fresh)
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), width_, height_, 0, layout, GL_UNSIGNED_BYTE, pixels_.data());
  else
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, layout, GL_UNSIGNED_BYTE, pixels_.data());
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint mag = linear ? GL_LINEAR : GL_NEAREST;
  GLint min = mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  dirty_ = false;
  return name_;
}

std::shared_ptr<Texture> whiteTexture() {
  static auto t = [] {
    auto w = std::make_shared<Texture>(1, 1, TextureFormat::RGBA8, std::vector<uint8_t>{255, 255, 255, 255});
    w->mipmaps = false;
    return w;
  }();
  return t;
}

}  // namespace eng
