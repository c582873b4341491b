// Pictures from the network: good PNGs and JPEGs decode, and everything else, crafted or broken,
// is refused with a reason before or while decoding, never written past a buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/picture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using platform::decodePicture;
using platform::Picture;

void append(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size));
}

// A w x h picture whose pixels differ from each other.
std::vector<uint8_t> pattern(int w, int h) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {uint8_t(x * 30), uint8_t(y * 40), uint8_t(200 - x * 10), 255});
  return rgba;
}

std::string pngOf(const std::vector<uint8_t>& rgba, int w, int h) {
  std::string out;
  stbi_write_png_to_func(append, &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

std::string jpegOf(const std::vector<uint8_t>& rgba, int w, int h) {
  std::string out;
  stbi_write_jpg_to_func(append, &out, w, h, 4, rgba.data(), 95);
  return out;
}

// The JPEG's frame header says `w` x `h` (the rest is the real, smaller picture).
std::string withJpegSize(std::string jpeg, int w, int h) {
  size_t sof = jpeg.find("\xff\xc0");
  EXPECT_NE(sof, std::string::npos);
  jpeg[sof + 5] = char(h >> 8), jpeg[sof + 6] = char(h & 255);
  jpeg[sof + 7] = char(w >> 8), jpeg[sof + 8] = char(w & 255);
  return jpeg;
}

uint32_t crc32(std::string_view bytes) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = c >> 1 ^ (0xedb88320u & (0u - (c & 1)));
  }
  return ~c;
}

// The PNG's header chunk says `w` x `h`, with a checksum that holds.
std::string withPngSize(std::string png, uint32_t w, uint32_t h) {
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + size_t(i)] = char(v >> (24 - 8 * i));
  };
  put(16, w);
  put(20, h);
  put(29, crc32(std::string_view(png).substr(12, 17)));
  return png;
}

// A Huffman table whose sixteen code counts add up to 4080, where at most 256 codes exist: the
// smallest file that made the earlier decoder write about 4 KB past its 256-byte table.
const std::string kHuffmanOverflow = std::string("\xff\xd8\xff\xc4\x00\x13\x00", 7) + std::string(16, '\xff');

TEST(NetworkPicture, PngAndJpegDecodeToTheirPixels) {
  std::vector<uint8_t> px = pattern(5, 3);
  std::string error = "left from before";
  Picture png = decodePicture(pngOf(px, 5, 3), &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(png.width, 5);
  EXPECT_EQ(png.height, 3);
  EXPECT_EQ(png.rgba, px);

  Picture jpeg = decodePicture(jpegOf(pattern(16, 8), 16, 8), &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(jpeg.width, 16);
  ASSERT_EQ(jpeg.height, 8);
  ASSERT_EQ(jpeg.rgba.size(), 16u * 8 * 4);
  std::vector<uint8_t> want = pattern(16, 8);
  for (size_t i = 0; i < want.size(); ++i) ASSERT_NEAR(jpeg.rgba[i], want[i], 40) << "byte " << i;  // lossy
}

TEST(NetworkPicture, AnythingElseIsRefusedWithAReason) {
  std::string png = pngOf(pattern(8, 8), 8, 8);
  std::string jpeg = jpegOf(pattern(8, 8), 8, 8);
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;  // a part of the error
  };
  const std::vector<Case> cases = {
      {"no bytes", "", "no bytes"},
      {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "not a PNG or JPEG"},
      {"text", "<html>Not Found</html>", "not a PNG or JPEG"},
      {"Huffman code counts beyond 256", kHuffmanOverflow, "JPEG"},
      {"a JPEG cut off after its header", jpeg.substr(0, jpeg.size() / 2), "JPEG"},
      {"a JPEG claiming 5000 x 10", withJpegSize(jpeg, 5000, 10), "too large: 5000x10"},
      {"a JPEG claiming 10 x 4097", withJpegSize(jpeg, 10, 4097), "too large: 10x4097"},
      {"a PNG claiming 4097 x 1", withPngSize(png, 4097, 1), "too large: 4097x1"},
      {"a PNG claiming 100000 x 100000", withPngSize(png, 100000, 100000), "too large: 100000x100000"},
      {"a PNG cut off in its pixels", png.substr(0, png.size() - 20), "PNG"},
      {"a PNG whose header fails its checksum", png.substr(0, 20) + char(png[20] ^ 1) + png.substr(21), "PNG"},
      {"more bytes than the cap", png + std::string(platform::kMaxPictureBytes, '\0'), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    Picture p = decodePicture(c.bytes, &error);
    EXPECT_TRUE(p.empty());
    EXPECT_EQ(p.width, 0);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
