#pragma once
// Texture: RGBA8 pixels on the CPU, uploaded by the renderer when first used
// and again whenever the version moves. Rows are stored top to bottom; texture
// coordinate (0,0) is the bottom-left corner, as in mesh uvs.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/image.h"

namespace plat {

class Texture {
 public:
  enum class Filter { Nearest, Linear };
  enum class Wrap { Repeat, Clamp };

  Texture() = default;
  // Copies width * height * 4 bytes, top row first (or leaves the texture transparent black when null).
  Texture(int width, int height, const std::uint8_t* rgba = nullptr);
  static std::shared_ptr<Texture> FromImage(const Image& image);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  // Edit the pixels through mutableImage(), then call MarkChanged().
  Image& mutableImage() { return image_; }
  void SetPixels(int width, int height, const std::uint8_t* rgba);
  void MarkChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Repeat;  // tiling needs repeat
  bool mipmaps = true;

 private:
  Image image_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// Built-in pictures, made on the CPU so they exist headless too.
struct Textures {
  // A white disc whose alpha falls off smoothly to the rim (particles, blob shadows).
  static TexturePtr SoftDot();
  static TexturePtr White();
};

}  // namespace plat
