#include "platform/render/png.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/render/deflate.h"

namespace plat {
namespace {

constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
std::uint32_t Get32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) | (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& body) {
  Put32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(image.width));
  Put32(ihdr, static_cast<std::uint32_t>(image.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filter, no interlace
  Chunk(out, "IHDR", ihdr);
  // Every row uses the "up" filter: identical rows become zero runs that LZ77 folds away.
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((stride + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.Row(y);
    raw.push_back(y == 0 ? 0 : 2);
    if (y == 0) {
      raw.insert(raw.end(), row, row + stride);
    } else {
      const std::uint8_t* up = image.Row(y - 1);
      for (std::size_t i = 0; i < stride; ++i) raw.push_back(static_cast<std::uint8_t>(row[i] - up[i]));
    }
  }
  std::vector<std::uint8_t> idat;
  ZlibCompress(raw.data(), raw.size(), idat);
  Chunk(out, "IDAT", idat);
  Chunk(out, "IEND", {});
  return out;
}

bool SavePng(const Image& image, const std::string& path, std::string* error) {
  if (image.empty()) return Fail(error, "no image to write");
  const std::vector<std::uint8_t> bytes = EncodePng(image);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot open '" + path + "' for writing";
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !ok) {
    if (error) *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string* error) {
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return Fail(error, "not a PNG file");
  std::size_t pos = 8;
  std::uint32_t w = 0, h = 0;
  int colorType = -1;
  std::vector<std::uint8_t> idat, palette, paletteAlpha;
  while (pos + 12 <= size) {
    const std::uint32_t len = Get32(data + pos);
    if (pos + 12 + len > size) return Fail(error, "truncated chunk");
    const std::uint8_t* type = data + pos + 4;
    const std::uint8_t* body = data + pos + 8;
    if (Crc32(type, len + 4) != Get32(body + len)) return Fail(error, "bad chunk checksum");
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (len < 13) return Fail(error, "bad header");
      w = Get32(body);
      h = Get32(body + 4);
      if (body[8] != 8) return Fail(error, "only 8-bit channels are supported");
      colorType = body[9];
      if (body[12] != 0) return Fail(error, "interlaced images are not supported");
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      palette.assign(body, body + len);
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      paletteAlpha.assign(body, body + len);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      idat.insert(idat.end(), body, body + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    pos += 12 + len;
  }
  int channels = 0;
  switch (colorType) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return Fail(error, "unsupported colour type");
  }
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return Fail(error, "bad image size");
  std::vector<std::uint8_t> raw;
  if (!ZlibDecompress(idat.data(), idat.size(), raw)) return Fail(error, "corrupt image data");
  const std::size_t stride = static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
  if (raw.size() < (stride + 1) * h) return Fail(error, "image data too short");
  std::vector<std::uint8_t> prev(stride, 0), cur(stride);
  out = Image(static_cast<int>(w), static_cast<int>(h));
  for (std::uint32_t y = 0; y < h; ++y) {
    const std::uint8_t* src = raw.data() + y * (stride + 1);
    const int filter = src[0];
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= static_cast<std::size_t>(channels) ? cur[i - static_cast<std::size_t>(channels)] : 0;
      const int b = prev[i];
      const int c = i >= static_cast<std::size_t>(channels) ? prev[i - static_cast<std::size_t>(channels)] : 0;
      int v = src[1 + i];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += Paeth(a, b, c); break;
        default: return Fail(error, "bad row filter");
      }
      cur[i] = static_cast<std::uint8_t>(v);
    }
    std::uint8_t* dst = out.Row(static_cast<int>(y));
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint8_t* p = cur.data() + x * static_cast<std::uint32_t>(channels);
      std::uint8_t* q = dst + x * 4;
      switch (colorType) {
        case 0: q[0] = q[1] = q[2] = p[0]; q[3] = 255; break;
        case 4: q[0] = q[1] = q[2] = p[0]; q[3] = p[1]; break;
        case 2: q[0] = p[0]; q[1] = p[1]; q[2] = p[2]; q[3] = 255; break;
        case 6: std::memcpy(q, p, 4); break;
        case 3: {
          const std::size_t k = p[0];
          if (k * 3 + 2 >= palette.size()) return Fail(error, "palette index out of range");
          q[0] = palette[k * 3];
          q[1] = palette[k * 3 + 1];
          q[2] = palette[k * 3 + 2];
          q[3] = k < paletteAlpha.size() ? paletteAlpha[k] : 255;
          break;
        }
      }
    }
    prev.swap(cur);
  }
  return true;
}

bool LoadPng(const std::string& path, Image& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot open '" + path + "'";
    return false;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return DecodePng(bytes.data(), bytes.size(), out, error);
}

}  // namespace plat
