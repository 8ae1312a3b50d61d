#pragma once
// The identity of one rasterised line of text: the string and the style it is
// drawn with. Colours are not part of it: a line's texture holds coverage
// only, and the colours are applied when it is drawn, so a blinking or fading
// label never rasterises again.
#include <cstddef>
#include <functional>
#include <string>

namespace plat {

struct TextLineKey {
  std::string text;
  int pixelSize = 0;
  int outlinePixels = 0;
  bool bold = false;

  bool operator==(const TextLineKey&) const = default;
};

struct TextLineKeyHash {
  std::size_t operator()(const TextLineKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= static_cast<std::size_t>(k.pixelSize) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.outlinePixels * 2 + (k.bold ? 1 : 0)) + 0x7F4A7C15u + (h << 6) + (h >> 2);
    return h;
  }
};

}  // namespace plat
