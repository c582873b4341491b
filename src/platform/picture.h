// Pictures that come from the network (the promotion's picture). They are hostile input: only
// PNG and JPEG are taken, decoded by libpng and libjpeg-turbo, after the header's size has been
// checked against the caps below. Our own images never come through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A decoded picture: 8-bit RGBA rows, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
  bool empty() const { return rgba.empty(); }
};

// Larger than any promotion picture; a header asking for more is refused before decoding.
constexpr int kMaxPictureSide = 4096;
// The most bytes of a file handed to the decoders.
constexpr size_t kMaxPictureBytes = 16u << 20;

// Decodes PNG or JPEG bytes; an empty picture with `error` set (why) if they are not one of
// those, are larger than the caps or do not decode whole.
Picture decodePicture(std::string_view bytes, std::string* error);

}  // namespace platform
