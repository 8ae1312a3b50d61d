/*
 * Converts RGBA images to and from PNG bytes in memory, with thin file wrappers on top: SavePng
 * writes what EncodePng returns, and LoadPng reads the whole file and hands it to DecodePng.
 * Encoding reports failure as an empty vector; the others return false and put the reason in the
 * error string if the caller passed one.
 */
#include "platform/render/png.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace plat {
namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

// libpng's simplified interface: it checks every chunk and CRC, and writes
// and reads 8-bit RGBA with the rows top to bottom, as Image keeps them.
std::vector<std::uint8_t> EncodePng(const Image& image) {
  if (image.empty()) return {};
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only works out the size; the second call writes into a buffer of
  // that size and sets size to the bytes used.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

bool SavePng(const Image& image, const std::string& path, std::string* error) {
  if (image.empty()) return Fail(error, "no image to write");
  const std::vector<std::uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) return Fail(error, "cannot encode the image");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return Fail(error, "cannot open '" + path + "' for writing");
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs first, so the file is closed even after a short write, and a failure to flush
  // buffered bytes counts as a failed save.
  if (std::fclose(f) != 0 || !ok) return Fail(error, "cannot write '" + path + "'");
  return true;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size))
    return Fail(error, std::string("not a PNG file: ") + png.message);
  // Far past any screen or texture: refused before a header can ask for gigabytes.
  constexpr png_uint_32 kMaxSide = 16384;
  // The product is taken in 64 bits so it cannot wrap. 16384 x 4096 is exactly the limit of
  // 67,108,864 pixels and passes; 16384 x 4097 does not.
  if (png.width > kMaxSide || png.height > kMaxSide || png.width * std::uint64_t{png.height} > 8192u * 8192u) {
    png_image_free(&png);
    return Fail(error, "PNG too large");
  }
  png.format = PNG_FORMAT_RGBA;
  Image decoded(static_cast<int>(png.width), static_cast<int>(png.height));
  if (decoded.rgba.size() != PNG_IMAGE_SIZE(png)) {
    png_image_free(&png);
    return Fail(error, "PNG too large");
  }
  if (!png_image_finish_read(&png, nullptr, decoded.rgba.data(), 0, nullptr))
    return Fail(error, std::string("broken PNG: ") + png.message);
  // Moved only after a full read, so out keeps its old content on every failure.
  out = std::move(decoded);
  return true;
}

bool LoadPng(const std::string& path, Image& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return Fail(error, "cannot open '" + path + "'");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return DecodePng(bytes.data(), bytes.size(), out, error);
}

}  // namespace plat
