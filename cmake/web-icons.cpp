// Paints the web app's icons with the game's own icon code, on this machine at build time:
//   web-icons DIR
// writes DIR/icon-192.png and DIR/icon-512.png (the sign on clear) and DIR/icon-maskable-512.png
// (the sign inside the middle 70 % on a full square of the page's colour, so a launcher's
// circle or squircle mask never cuts into it).
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "src/scenes/prefabs/app_icon.h"

namespace {

bool write(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
  if (stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) return true;
  std::fprintf(stderr, "web-icons: cannot write %s\n", path.c_str());
  return false;
}

// The sign painted at 70 % of `size`, laid over a square of `back` (RGB).
std::vector<uint8_t> maskable(int size, const uint8_t back[3]) {
  int inner = size * 7 / 10, at = (size - inner) / 2;
  std::vector<uint8_t> sign = kit::paintAppIcon(inner), out(size_t(size) * size_t(size) * 4);
  for (size_t i = 0; i < out.size(); i += 4)
    out[i] = back[0], out[i + 1] = back[1], out[i + 2] = back[2], out[i + 3] = 255;
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) {
      const uint8_t* s = &sign[(size_t(y) * size_t(inner) + size_t(x)) * 4];
      uint8_t* d = &out[(size_t(y + at) * size_t(size) + size_t(x + at)) * 4];
      for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * s[3] + d[c] * (255 - s[3]) + 127) / 255);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web-icons DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  const uint8_t page[3] = {0x16, 0x1c, 0x25};  // the page's and the menus' dark backdrop
  bool ok = true;
  for (int size : {192, 512})
    ok = write(dir + "/icon-" + std::to_string(size) + ".png", kit::paintAppIcon(size), size) && ok;
  ok = write(dir + "/icon-maskable-512.png", maskable(512, page), 512) && ok;
  return ok ? 0 : 1;
}
