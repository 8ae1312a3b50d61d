/*
 * Reads and writes single pixels addressed from the bottom-left; writes outside the image are
 * ignored.
 */
#include "platform/render/image.h"

namespace plat {

glm::u8vec4 Image::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  // With height 4, y = 0 is stored row 3.
  const std::uint8_t* p = Row(height - 1 - y) + static_cast<std::size_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = Row(height - 1 - y) + static_cast<std::size_t>(x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

}  // namespace plat
