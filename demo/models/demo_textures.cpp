/*
 * Paints small square textures in memory from a function that gives the colour of each pixel. The
 * public methods supply the pattern, and Paint turns it into RGBA bytes, row by row, and sets
 * nearest filtering and repeat wrapping.
 */
#include "demo/models/demo_textures.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/texture.h"

namespace Quenvo {
namespace {

constexpr int kSize = 32;

// Adding 0.5 makes the cast round instead of cut: 0.5 gives 128. The clamp keeps colours outside 0
// to 1 from wrapping round.
glm::u8vec4 Bytes(const glm::vec4& c) { return glm::u8vec4(glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f); }

std::shared_ptr<plat::Texture> Paint(const std::function<glm::vec4(int x, int y)>& colorAt) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const glm::u8vec4 c = Bytes(colorAt(x, y));
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  auto texture = std::make_shared<plat::Texture>(kSize, kSize, rgba.data());
  texture->filter = plat::Texture::Filter::Nearest;
  texture->wrap = plat::Texture::Wrap::Repeat;
  return texture;
}

}  // namespace

std::shared_ptr<plat::Texture> DemoTextures::Checker(const glm::vec4& a, const glm::vec4& b) {
  return Paint([&](int x, int y) { return ((x / (kSize / 2)) + (y / (kSize / 2))) % 2 == 0 ? a : b; });
}

std::shared_ptr<plat::Texture> DemoTextures::Bands(const glm::vec4& color) {
  return Paint([&](int x, int) { return x < kSize / 2 ? color : glm::vec4(color.r, color.g, color.b, 0.f); });
}

std::shared_ptr<plat::Texture> DemoTextures::Flag() {
  // Squares are 8 pixels wide: pixel (9, 3) gives 1 + 0, which is odd, so it is dark.
  return Paint([](int x, int y) { return ((x / (kSize / 4)) + (y / (kSize / 4))) % 2 == 0 ? glm::vec4(1.f) : glm::vec4(0.05f, 0.05f, 0.05f, 1.f); });
}

}  // namespace Quenvo
