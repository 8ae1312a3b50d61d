/*
 * Keeps one table of pictures by name, shared by Register and Get. Get makes a picture on the
 * first miss and stores it, so later calls return the same pointer.
 */
#include "ui/environment_pictures.h"

#include <cstdint>
#include <functional>
#include <map>

namespace Quenvo {
namespace {

std::map<std::string, plat::UITexturePtr>& Pictures() {
  // Built on first use, so a Register call made during static initialisation finds it ready.
  static std::map<std::string, plat::UITexturePtr> pictures;
  return pictures;
}

// A small vertical picture: a sky tinted by the name over a darker ground.
plat::UITexturePtr MakePicture(const std::string& name) {
  constexpr int kSize = 32;
  const std::size_t h = std::hash<std::string>{}(name);
  // Seven bits of the hash give 0 to 127, so each channel lies in 90 to 217 and never overflows a
  // byte.
  const std::uint8_t r = static_cast<std::uint8_t>(90 + (h & 0x7f));
  const std::uint8_t g = static_cast<std::uint8_t>(90 + ((h >> 8) & 0x7f));
  const std::uint8_t b = static_cast<std::uint8_t>(90 + ((h >> 16) & 0x7f));
  auto picture = std::make_shared<plat::UITexture>(kSize, kSize);
  auto& px = picture->pixels();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // 32 * 2 / 3 is 21, so rows 0 to 21 are sky and 22 to 31 ground.
      const bool ground = y > kSize * 2 / 3;  // top row first
      std::uint8_t* p = &px[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = ground ? static_cast<std::uint8_t>(r / 2) : r;
      p[1] = ground ? static_cast<std::uint8_t>(g / 2) : g;
      p[2] = ground ? static_cast<std::uint8_t>(b / 3) : b;
      p[3] = 255;
    }
  picture->MarkChanged();
  return picture;
}

}  // namespace

void EnvironmentPictures::Register(const std::string& name, plat::UITexturePtr picture) {
  // Replaces an earlier entry, a generated one included.
  Pictures()[name] = std::move(picture);
}

plat::UITexturePtr EnvironmentPictures::Get(const std::string& name) {
  auto& pictures = Pictures();
  auto it = pictures.find(name);
  if (it == pictures.end()) it = pictures.emplace(name, MakePicture(name)).first;
  return it->second;
}

}  // namespace Quenvo
