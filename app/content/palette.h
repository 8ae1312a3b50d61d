/*
 * Holds the world's colours as compile-time constants, all of them fully opaque. The play field
 * bakes most of them into mesh vertices, so a changed value shows only in meshes built with it.
 */
#pragma once
// Palette: the colours of the game's world, in one place so the scenery, the
// units and the level files keep to one look. Linear 0..1 RGBA.
#include <glm/glm.hpp>

struct Palette {
  static constexpr glm::vec4 kSky{0.53f, 0.78f, 0.93f, 1.f};
  static constexpr glm::vec4 kMeadow{0.47f, 0.74f, 0.35f, 1.f};
  static constexpr glm::vec4 kBoardWood{0.66f, 0.45f, 0.27f, 1.f};
  // The board alternates this pair by the parity of x + z: tile (0, 0) is light and tile (1, 0)
  // dark.
  static constexpr glm::vec4 kTileLight{0.62f, 0.86f, 0.46f, 1.f};
  static constexpr glm::vec4 kTileDark{0.52f, 0.77f, 0.39f, 1.f};
  // Tints the wall material itself, not vertices.
  static constexpr glm::vec4 kBoardWall{0.95f, 0.9f, 0.8f, 1.f};
  static constexpr glm::vec4 kLedge{0.72f, 0.5f, 0.3f, 1.f};
  static constexpr glm::vec4 kPitFloor{0.96f, 0.9f, 0.74f, 1.f};
  static constexpr glm::vec4 kPitStone{0.88f, 0.8f, 0.64f, 1.f};
  static constexpr glm::vec4 kBoardBed{0.4f, 0.62f, 0.3f, 1.f};
  static constexpr glm::vec4 kTrunk{0.5f, 0.34f, 0.22f, 1.f};
  static constexpr glm::vec4 kLeaves{0.3f, 0.62f, 0.3f, 1.f};
  static constexpr glm::vec4 kLeavesLight{0.42f, 0.74f, 0.34f, 1.f};
  static constexpr glm::vec4 kPine{0.2f, 0.5f, 0.34f, 1.f};
  static constexpr glm::vec4 kPineLight{0.27f, 0.58f, 0.38f, 1.f};
  // Separate from the constant of the same name in the gem code, which colours the stones' bases.
  static constexpr glm::vec4 kRock{0.62f, 0.62f, 0.66f, 1.f};
  static constexpr glm::vec4 kRockLight{0.74f, 0.74f, 0.78f, 1.f};
  static constexpr glm::vec4 kFlowerA{1.f, 0.85f, 0.3f, 1.f};
  static constexpr glm::vec4 kFlowerB{1.f, 0.5f, 0.6f, 1.f};
  static constexpr glm::vec4 kFlowerC{0.95f, 0.95f, 1.f, 1.f};
};
