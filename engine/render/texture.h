// Textures: pixels in memory, uploaded to the GPU on first draw. The ground, road and vehicle
// textures are made in code at start (see texture_gen.h); there are no image files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

enum class TextureFormat { RGBA8, R8 };

class Texture {
 public:
  Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  // Rows from the bottom up, as GL samples them (v = 0 is the first row).
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  bool repeat = true;   // wrap (tiled ground) or clamp (UI sprites, glyph atlas)
  bool mipmaps = true;  // trilinear for ground seen at a grazing angle
  bool linear = true;

  // Call after editing pixels (the glyph atlas grows): re-uploads on next draw.
  void changed() { dirty_ = true; }
  // The GL texture name in the live context, uploaded when needed (drawing code only).
  uint32_t gpuName();

 private:
  int width_, height_;
  TextureFormat format_;
  std::vector<uint8_t> pixels_;
  uint32_t name_ = 0, context_ = 0;
  bool dirty_ = true;
};

// A white 1x1 texture: what untextured materials and plain UI images sample.
std::shared_ptr<Texture> whiteTexture();

}  // namespace eng
