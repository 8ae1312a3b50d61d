/*
 * Paints a small picture of each world from its ground and sky colours and registers it under the
 * world's name. Paint works pixel by pixel without any image file, and Register runs it once over
 * the fixed list.
 */
#include "app/content/world_pictures.h"

#include <algorithm>
#include <cstdint>

#include "ui/environment_pictures.h"

namespace {

constexpr int kSize = 64;

// Clamped first because a brightened sky can pass 1: Frost's blue becomes 1.1. Adding 0.5 rounds,
// so 0.5 gives 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

plat::UITexturePtr Paint(const WorldPictures::World& w) {
  auto picture = std::make_shared<plat::UITexture>(kSize, kSize);
  auto& px = picture->pixels();
  const glm::vec3 grass(0.47f, 0.74f, 0.35f), floor(0.96f, 0.9f, 0.74f);
  for (int y = 0; y < kSize; ++y)  // top row first
    for (int x = 0; x < kSize; ++x) {
      const float v = static_cast<float>(y) / kSize;
      glm::vec3 c = glm::mix(w.sky * 1.1f, w.sky * 0.85f, v / 0.45f);
      // Later lines overwrite earlier ones, so their order matters. Rows 0 to 28 stay sky, 29 to
      // 33 are grass, 34 to 52 the slab's top and 53 to 63 its side.
      if (v > 0.45f) c = grass;
      if (v > 0.52f) c = w.ground;                                      // the slab's top
      if (v > 0.52f && x > 26 && x < 38) c = floor;                     // a lane dug to its floor
      if (v > 0.52f && (x == 26 || x == 38)) c = w.ground * 0.6f;       // the lane's walls
      if (v > 0.82f) c = w.ground * 0.65f;                              // the slab's side
      std::uint8_t* p = &px[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
    }
  picture->MarkChanged();
  return picture;
}

}  // namespace

const std::array<WorldPictures::World, 6>& WorldPictures::Worlds() {
  static const std::array<World, 6> worlds = {{
      {"Meadow", {0.9f, 0.6f, 0.34f}, {0.55f, 0.8f, 0.95f}},
      {"Caramel", {0.93f, 0.62f, 0.32f}, {0.6f, 0.82f, 0.96f}},
      {"Clay", {0.86f, 0.47f, 0.31f}, {0.98f, 0.78f, 0.6f}},
      {"Cocoa", {0.58f, 0.37f, 0.24f}, {0.72f, 0.7f, 0.9f}},
      {"Moss", {0.56f, 0.62f, 0.32f}, {0.62f, 0.86f, 0.8f}},
      {"Frost", {0.64f, 0.56f, 0.78f}, {0.82f, 0.9f, 1.f}},
  }};
  return worlds;
}

void WorldPictures::Register() {
  // The static's initialiser does the work, so repeated calls paint nothing again.
  static const bool done = [] {
    for (const World& w : Worlds()) Quenvo::EnvironmentPictures::Register(w.name, Paint(w));
    return true;
  }();
  (void)done;
}
