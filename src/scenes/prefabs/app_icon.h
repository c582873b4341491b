// The game's icon, painted in code: a yellow diamond site sign with a tipping dump truck on it.
// The window shows it and the desktop's menu lists the game with it.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// RGBA8 pixels, size x size, rows from the top down (as PNG files and SDL surfaces keep them);
// clear around the sign.
std::vector<uint8_t> paintAppIcon(int size);

}  // namespace kit
