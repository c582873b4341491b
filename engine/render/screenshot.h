// Screenshots of the frame just drawn, as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Reads the default framebuffer (GL, before the swap) as RGB rows from the top down.
std::vector<uint8_t> readFramePixels(int width, int height);
// Writes rows from the top down of 3 (RGB) or 4 (RGBA) channels as a PNG; false (logged) when
// the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height, int channels = 3);
// GL's rows run bottom-up, PNG's top-down.
void flipRows(std::vector<uint8_t>& pixels, int width, int height, int channels);

}  // namespace eng
