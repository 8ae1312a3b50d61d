#pragma once
// BoardGrid: the merge board's tiles, whole-number positions in the board's
// local space (x from minX to maxX, z from minZ to maxZ), and the highest unit
// level. What a saved unit record is checked against, without the board itself.
#include <cstdint>

struct BoardGrid {
  static constexpr std::int32_t minX = -2;
  static constexpr std::int32_t maxX = 3;
  static constexpr std::int32_t minZ = -1;
  static constexpr std::int32_t maxZ = 1;
  static constexpr std::int32_t levelMax = 6;
};
