// Textures: pixels in memory, uploaded to the GPU on first draw. The ground, road and vehicle
// textures are made in code at start (see texture_gen.h); there are no image files.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace eng {

enum class TextureFormat { RGBA8, R8 };

class Texture {
 public:
  using Maker = std::function<std::vector<uint8_t>()>;

  Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
  // Pixels that `make` (safe to run on any thread) makes later: on a worker thread once
  // prepare() is called, or at once when they are first needed. A run that never draws and never
  // reads them never makes them. Once uploaded they are let go (the GPU has its copy) and made
  // again if they are read or a new context needs them.
  Texture(int width, int height, TextureFormat format, Maker make);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  // Rows from the bottom up, as GL samples them (v = 0 is the first row). Made now if they are
  // not made yet (waiting for the worker if it is under way).
  std::vector<uint8_t>& pixels();
  const std::vector<uint8_t>& pixels() const { return const_cast<Texture*>(this)->pixels(); }
  // Starts making the pixels on a worker thread; nothing when they are made or under way.
  void prepare();
  // The same when there is a GPU to draw them (a window); a run without one never makes them.
  void prepareForScreen();
  // Whether pixels() returns without making anything or waiting.
  bool ready() const;
  // Whether the live context holds the texture as it is (gpuName() uploads nothing).
  bool onGpu() const;

  bool repeat = true;   // wrap (tiled ground) or clamp (UI sprites, glyph atlas)
  bool mipmaps = true;  // trilinear for ground seen at a grazing angle
  bool linear = true;

  // Mipmap levels left out at the top of repeating mipmapped textures of 128 pixels and more
  // (the ground, road and site surfaces): 1 gives the GPU each at half its size, a quarter of
  // the memory, as a software GPU drawing a scaled-down view samples them anyway. A texture
  // uploaded before a change is uploaded again at its next draw.
  static void setSurfaceLevelsDropped(int levels);
  static int surfaceLevelsDropped();
  // The levels this texture leaves out when uploaded now.
  int levelsDropped() const;

  // Call after editing pixels (the glyph atlas grows): re-uploads on next draw.
  void changed() { dirty_ = true; }
  // The GL texture name in the live context, uploaded when needed (drawing code only).
  uint32_t gpuName();

 private:
  int width_, height_;
  TextureFormat format_;
  std::vector<uint8_t> pixels_;
  Maker make_;                                 // of the made kind: makes the pixels again
  std::future<std::vector<uint8_t>> pending_;  // the worker making them
  uint32_t name_ = 0, context_ = 0;
  int uploadedDropped_ = 0;  // levelsDropped() when last uploaded
  bool dirty_ = true;
};

// A white 1x1 texture: what untextured materials and plain UI images sample.
std::shared_ptr<Texture> whiteTexture();

}  // namespace eng
