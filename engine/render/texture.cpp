/*
 * Keeps a texture's pixels on the CPU and hands them to GL when drawing first asks for its name.
 * Pixels are either given outright or made by a function, on a worker or on the spot, and pixels()
 * is where both routes meet. gpuName() uploads again after an edit, a change of context or a
 * change in the dropped levels, and otherwise returns the name it has.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/run_aside.h"
#include "engine/render/gl.h"
#include "engine/render/gpu.h"

namespace eng {

Texture::Texture(int w, int h, TextureFormat f, std::vector<uint8_t> px)
    : width_(w), height_(h), format_(f), pixels_(std::move(px)) {
  assert(w > 0 && h > 0 && pixels_.size() == size_t(w) * size_t(h) * (f == TextureFormat::RGBA8 ? 4 : 1));
}

Texture::Texture(int w, int h, TextureFormat f, Maker make)
    : width_(w), height_(h), format_(f), make_(std::move(make)) {
  assert(w > 0 && h > 0 && make_);
}

Texture::~Texture() { gl::deleteTexture(name_, context_); }

std::vector<uint8_t>& Texture::pixels() {
  if (make_ && pixels_.empty()) {
    // get() waits for the worker and leaves the future invalid, so prepare() can start a new one
    // once these pixels have been let go.
    pixels_ = pending_.valid() ? pending_.get() : make_();
    assert(pixels_.size() == size_t(width_) * size_t(height_) * (format_ == TextureFormat::RGBA8 ? 4 : 1));
  }
  return pixels_;
}

void Texture::prepare() {
  // A finished result that nobody has collected still counts as pending, so repeated calls never
  // start a second worker.
  if (make_ && pixels_.empty() && !pending_.valid()) pending_ = runAside(make_);
}

void Texture::prepareForScreen() {
  if (gpu::context()) prepare();
}

bool Texture::ready() const {
  if (!pixels_.empty() || !make_) return true;
  return pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

namespace {
int g_surfaceLevelsDropped = 0;
}

void Texture::setSurfaceLevelsDropped(int levels) {
  assert(levels >= 0 && levels <= 2);
  g_surfaceLevelsDropped = levels;
}
int Texture::surfaceLevelsDropped() { return g_surfaceLevelsDropped; }

int Texture::levelsDropped() const {
  // With 2 levels dropped, a 512 x 512 surface is uploaded at 128 x 128.
  return repeat && mipmaps && std::min(width_, height_) >= 128 ? g_surfaceLevelsDropped : 0;
}

bool Texture::onGpu() const {
  return name_ && context_ == gpu::context() && !dirty_ && uploadedDropped_ == levelsDropped();
}

namespace {

// The next mipmap level: each pixel the mean of a 2 x 2 block (the last row or column repeats
// where a side is odd).
std::vector<uint8_t> halve(const std::vector<uint8_t>& src, int w, int h, int channels, int& nw, int& nh) {
  nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  std::vector<uint8_t> out(size_t(nw) * size_t(nh) * size_t(channels));
  // Clamping matters once a side is down to 1: halving 4 x 1 reads its only row twice.
  auto at = [&](int x, int y, int c) {
    return int(src[(size_t(std::min(y, h - 1)) * size_t(w) + size_t(std::min(x, w - 1))) * size_t(channels) + size_t(c)]);
  };
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x)
      for (int c = 0; c < channels; ++c) {
        int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
        // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11, not 10.
        out[(size_t(y) * size_t(nw) + size_t(x)) * size_t(channels) + size_t(c)] = uint8_t((sum + 2) / 4);
      }
  return out;
}

}  // namespace

uint32_t Texture::gpuName() {
  uint32_t ctx = gpu::context();
  assert(ctx && "drawing needs a GL context");
  // The old name means nothing in the new context, where it might belong to another texture, so it
  // is forgotten rather than deleted.
  if (context_ != ctx) {
    name_ = 0;
    context_ = ctx;
    dirty_ = true;
  }
  int dropped = levelsDropped();
  if (!dirty_ && uploadedDropped_ == dropped) return name_;
  if (name_ && uploadedDropped_ != dropped) glDeleteTextures(1, &name_), name_ = 0;  // a new size: anew
  bool fresh = name_ == 0;
  if (fresh) glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  const std::vector<uint8_t>& px = pixels();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum internal = format_ == TextureFormat::RGBA8 ? GL_RGBA8 : GL_R8;
  GLenum layout = format_ == TextureFormat::RGBA8 ? GL_RGBA : GL_RED;
  // Overwriting in place works only on storage that exists at this size; a fresh name has none
  // yet.
  if (dropped == 0 && (fresh || mipmaps))
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), width_, height_, 0, layout, GL_UNSIGNED_BYTE, px.data());
  else if (dropped == 0)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, layout, GL_UNSIGNED_BYTE, px.data());
  // The mipmaps are made here rather than by glGenerateMipmap: on a software GPU that draws them
  // with a shader of its own, whose first compile would stall the frame. The dropped levels are
  // made only to make the ones below them.
  int channels = format_ == TextureFormat::RGBA8 ? 4 : 1;
  std::vector<uint8_t> level;
  for (int l = 1, w = width_, h = height_; mipmaps && (w > 1 || h > 1); ++l) {
    int nw, nh;
    level = halve(l == 1 ? px : level, w, h, channels, nw, nh);
    w = nw, h = nh;
    // With 1 dropped, the first halving becomes GL's level 0, the next level 1, and so on down to
    // 1 x 1.
    if (l >= dropped)
      glTexImage2D(GL_TEXTURE_2D, l - dropped, GLint(internal), w, h, 0, layout, GL_UNSIGNED_BYTE, level.data());
  }
  // Wrap and filters are set only during an upload, so flags altered later wait for the next one.
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint mag = linear ? GL_LINEAR : GL_NEAREST;
  GLint min = mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  dirty_ = false;
  uploadedDropped_ = dropped;
  // Pixels given outright stay, as nothing could make them again. Swapping frees the memory, which
  // clear() would keep; `px` refers to this vector and must not be used afterwards.
  if (make_) std::vector<uint8_t>().swap(pixels_);  // the GPU holds them now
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
