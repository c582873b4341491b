/*
 * Reads the window's framebuffer back from GL, turns its rows over, drops alpha, and writes such
 * rows out as a PNG through stb_image_write.
 */
#include "engine/render/screenshot.h"

#include <algorithm>
#include <cassert>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace eng {

// Swaps row y with row h - 1 - y in place. With h = 5 rows 0 and 4 swap, then 1 and 3, and the
// middle row stays.
void flipRows(std::vector<uint8_t>& px, int w, int h, int channels) {
  size_t row = size_t(w) * size_t(channels);
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(px.begin() + long(size_t(y) * row), px.begin() + long(size_t(y + 1) * row),
                     px.begin() + long(size_t(h - 1 - y) * row));
}

std::vector<uint8_t> readFramePixels(int w, int h) {
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // RGBA bytes are the pair GLES accepts for any normalized colour buffer, so alpha is read here
  // and dropped below.
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  flipRows(rgba, w, h, 4);
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i)
    for (int k = 0; k < 3; ++k) rgb[i * 3 + size_t(k)] = rgba[i * 4 + size_t(k)];
  return rgb;
}

bool writePng(const std::string& path, const std::vector<uint8_t>& px, int w, int h, int channels) {
  assert((channels == 3 || channels == 4) && px.size() == size_t(w) * size_t(h) * size_t(channels));
  // stb returns 0 on failure; the last argument is the bytes from one row to the next.
  if (!stbi_write_png(path.c_str(), w, h, channels, px.data(), w * channels)) {
    logError("screenshot: could not write " + path);
    return false;
  }
  logInfo("screenshot: " + path);
  return true;
}

}  // namespace eng
