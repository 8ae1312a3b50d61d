#pragma once
// UITexture: a picture for the interface (a sprite, a raw image), as RGBA8
// bytes with straight alpha, top row first. It lives on the CPU; the GUI
// renderer uploads it on first use and again whenever its version changes.
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

struct Image;

class UITexture {
 public:
  UITexture(int width, int height);
  // Copies width * height * 4 bytes.
  static std::shared_ptr<UITexture> FromRGBA(int width, int height, const std::uint8_t* rgba);
  // From the engine's CPU image type (a decoded PNG, a texture's pixels).
  static std::shared_ptr<UITexture> FromImage(const Image& image);
  // A one-colour picture, handy for tests and placeholders.
  static std::shared_ptr<UITexture> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                          std::uint8_t a = 255);

  int width() const { return width_; }
  int height() const { return height_; }
  std::vector<std::uint8_t>& pixels() { return rgba_; }
  const std::vector<std::uint8_t>& pixels() const { return rgba_; }
  // Call after editing pixels() so that the renderer uploads them again.
  void MarkChanged() { ++version_; }

  // Process-unique identity; never reused, unlike an address.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

using UITexturePtr = std::shared_ptr<UITexture>;

}  // namespace plat
