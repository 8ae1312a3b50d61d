/*
 * Builds pictures as zero-filled buffers of width * height * 4 bytes, with negative sizes taken as
 * 0. The factories go through the constructor, which gives each picture a fresh id, and then write
 * their bytes over the zeros.
 */
#include "platform/gui/ui_texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/render/image.h"

namespace plat {
namespace {
std::uint64_t NextTextureId() {
  // Textures are made on more than one thread (a level checked off the frame).
  static std::atomic<std::uint64_t> next{0};
  // The increment and its result are one atomic step, so two threads can't get the same id.
  return ++next;
}
}  // namespace

UITexture::UITexture(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0),
      id_(NextTextureId()) {}

std::shared_ptr<UITexture> UITexture::FromRGBA(int width, int height, const std::uint8_t* rgba) {
  auto t = std::make_shared<UITexture>(width, height);
  if (rgba && !t->rgba_.empty()) std::memcpy(t->rgba_.data(), rgba, t->rgba_.size());
  return t;
}

std::shared_ptr<UITexture> UITexture::FromImage(const Image& image) {
  // An image holding fewer bytes than its size needs (16 for 2 x 2) gives an empty picture, since
  // the copy would read past its end.
  if (image.rgba.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    return std::make_shared<UITexture>(0, 0);
  return FromRGBA(image.width, image.height, image.rgba.data());
}

std::shared_ptr<UITexture> UITexture::Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                            std::uint8_t a) {
  auto t = std::make_shared<UITexture>(width, height);
  for (std::size_t i = 0; i < t->rgba_.size(); i += 4) {
    t->rgba_[i] = r;
    t->rgba_[i + 1] = g;
    t->rgba_[i + 2] = b;
    t->rgba_[i + 3] = a;
  }
  return t;
}

}  // namespace plat
