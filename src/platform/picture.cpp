/*
 * Turns the bytes of a PNG or JPEG into RGBA pixels, or into a reason why not. decodePicture picks
 * the decoder by the leading bytes, and each decoder reads the header, checks its size and only
 * then allocates the pixels. Both return either a Picture or a Failed, which decodePicture unpacks
 * into its result and the caller's error text.
 */
#include "src/platform/picture.h"

#include <png.h>
#include <turbojpeg.h>

#include <memory>
#include <variant>

namespace platform {

namespace {

struct Failed {
  std::string why;
};

bool startsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

// Empty when both sides are within the caps.
std::string sizeProblem(long long w, long long h) {
  // At the cap of 4096 by 4096 the RGBA buffer takes 4096 * 4096 * 4 = 67,108,864 bytes, the most
  // one picture can ask for.
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
    return "picture too large: " + std::to_string(w) + "x" + std::to_string(h) + " (at most " +
           std::to_string(kMaxPictureSide) + "x" + std::to_string(kMaxPictureSide) + ")";
  return {};
}

// libpng's simplified reader, which keeps its setjmp inside libpng and frees itself on errors.
std::variant<Picture, Failed> decodePng(std::string_view bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return Failed{std::string("not a readable PNG: ") + image.message};
  if (std::string why = sizeProblem(image.width, image.height); !why.empty()) {
    // A successful begin leaves libpng's read state allocated in `image`. png_image_finish_read
    // releases it, so leaving before that call has to free it here.
    png_image_free(&image);
    return Failed{why};
  }
  // Set before PNG_IMAGE_SIZE, which works out the buffer from the format; libpng converts
  // palette, grey or 16-bit files to it.
  image.format = PNG_FORMAT_RGBA;
  Picture out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
    return Failed{std::string("cannot decode the PNG: ") + image.message};
  return out;
}

using JpegHandle = std::unique_ptr<void, int (*)(tjhandle)>;

// libjpeg-turbo's TurboJPEG interface: warnings (a cut-off file, a bad marker) fail the picture,
// and progressive files with absurd numbers of scans are refused.
std::variant<Picture, Failed> decodeJpeg(std::string_view bytes) {
  JpegHandle jpeg(tjInitDecompress(), &tjDestroy);
  // With no handle to ask, the error text comes from the null one. Later failures copy their text
  // out of the handle before it is destroyed on return.
  if (!jpeg) return Failed{std::string("cannot start the JPEG decoder: ") + tjGetErrorStr2(nullptr)};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  auto size = static_cast<unsigned long>(bytes.size());
  int w = 0, h = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(jpeg.get(), data, size, &w, &h, &subsampling, &colourspace) != 0)
    return Failed{std::string("not a readable JPEG: ") + tjGetErrorStr2(jpeg.get())};
  if (std::string why = sizeProblem(w, h); !why.empty()) return Failed{why};
  Picture out;
  out.width = w;
  out.height = h;
  out.rgba.resize(size_t(w) * size_t(h) * 4);
  // The pitch of 0 means rows of w * 4 bytes without padding, as the buffer was sized. JPEG has no
  // alpha, so TJPF_RGBA fills it with 255.
  if (tjDecompress2(jpeg.get(), data, size, out.rgba.data(), w, 0, h, TJPF_RGBA,
                    TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
    return Failed{std::string("cannot decode the JPEG: ") + tjGetErrorStr2(jpeg.get())};
  return out;
}

}  // namespace

Picture decodePicture(std::string_view bytes, std::string* error) {
  std::variant<Picture, Failed> result = Failed{"not a PNG or JPEG picture"};
  if (bytes.empty())
    result = Failed{"not a picture: no bytes"};
  else if (bytes.size() > kMaxPictureBytes)
    result = Failed{"picture too large: " + std::to_string(bytes.size()) + " bytes (at most " +
                    std::to_string(kMaxPictureBytes) + ")"};
  else if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
    result = decodePng(bytes);
  else if (startsWith(bytes, "\xff\xd8\xff"))
    result = decodeJpeg(bytes);

  if (Failed* f = std::get_if<Failed>(&result)) {
    if (error) *error = std::move(f->why);
    return {};
  }
  // Clears what an earlier call may have left, so an empty text means success.
  if (error) error->clear();
  return std::get<Picture>(std::move(result));
}

}  // namespace platform
