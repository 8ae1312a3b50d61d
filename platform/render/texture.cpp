/*
 * Fills textures with pixels on the CPU and moves the version when SetPixels replaces them. The
 * built-in pictures are made on first use and shared by their callers, so editing one changes it
 * for everybody.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

Texture::Texture(int width, int height, const std::uint8_t* rgba) : image_(width, height) {
  if (rgba) std::memcpy(image_.rgba.data(), rgba, image_.rgba.size());
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
  return std::make_shared<Texture>(image.width, image.height, image.rgba.empty() ? nullptr : image.rgba.data());
}

void Texture::SetPixels(int width, int height, const std::uint8_t* rgba) {
  // Replaces the old pixels before the copy, so rgba must not point into this texture's own image.
  image_ = Image(width, height);
  if (rgba) std::memcpy(image_.rgba.data(), rgba, image_.rgba.size());
  MarkChanged();
}

TexturePtr Textures::SoftDot() {
  static const TexturePtr dot = [] {
    constexpr int n = 64;
    auto t = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Samples pixel centres: x = 0 gives -0.984 and x = 63 gives 0.984, which keeps the disc
        // symmetric.
        const float dx = (static_cast<float>(x) + 0.5f) / n * 2.f - 1.f;
        const float dy = (static_cast<float>(y) + 0.5f) / n * 2.f - 1.f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::clamp(1.f - r, 0.f, 1.f);
        // Halfway out, a = 0.5 gives 0.25 * 2 = 0.5, stored as alpha 128.
        const float soft = a * a * (3.f - 2.f * a);  // smooth falloff, solid in the middle
        t->mutableImage().SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(soft * 255.f))});
      }
    t->wrap = Texture::Wrap::Clamp;
    return t;
  }();
  return dot;
}

TexturePtr Textures::White() {
  static const TexturePtr white = [] {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    auto t = std::make_shared<Texture>(1, 1, px);
    t->filter = Texture::Filter::Nearest;
    t->mipmaps = false;
    return t;
  }();
  return white;
}

}  // namespace plat
