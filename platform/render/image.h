#pragma once
// Image: RGBA8 pixels on the CPU, as read back from a frame or decoded from a
// file. Rows are stored top to bottom (file order); PixelAt takes screen
// coordinates with the origin at the bottom-left, like input and cameras.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plat {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  // Pixel at (x, y) with y counted from the bottom row; (0,0,0,0) outside the image.
  glm::u8vec4 PixelAt(int x, int y) const;
  // The same pixel as 0..1 floats.
  glm::vec4 ColorAt(int x, int y) const { return glm::vec4(PixelAt(x, y)) / 255.f; }
  void SetPixel(int x, int y, glm::u8vec4 c);  // y from the bottom
  std::uint8_t* Row(int rowFromTop) { return rgba.data() + static_cast<std::size_t>(rowFromTop) * static_cast<std::size_t>(width) * 4; }
  const std::uint8_t* Row(int rowFromTop) const { return rgba.data() + static_cast<std::size_t>(rowFromTop) * static_cast<std::size_t>(width) * 4; }
};

}  // namespace plat
