#pragma once
// FontLibrary: the interface's fonts (DejaVu Sans, regular and bold) through
// SDL2_ttf, for measuring and rasterising single lines of UTF-8 text. It needs
// no window and no GL, so text layout works headless. One library serves the
// whole process; faces are opened on first use per pixel size and style.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class FontLibrary {
 public:
  static FontLibrary& Shared();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when the font files could not be opened; measurements then fall
  // back to an estimate and nothing is rasterised. error() says why.
  bool available();
  const std::string& error();

  // Width and height in pixels of one line drawn at `pixelSize`, without outline.
  glm::ivec2 Measure(std::string_view text, int pixelSize, bool bold);
  // Distance between baselines, and the height of a rendered line.
  int LineSkip(int pixelSize, bool bold);
  int FontHeight(int pixelSize, bool bold);

  // Rasterises one line. Out: width * height * 4 bytes, top row first, where
  // R is the fill's coverage and G the outline's (the outline grows the line
  // by outlinePixels on every side), B is 0 and A their maximum.
  bool Rasterize(std::string_view text, int pixelSize, bool bold, int outlinePixels, std::vector<std::uint8_t>& rgba,
                 int& width, int& height);

 private:
  FontLibrary();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
