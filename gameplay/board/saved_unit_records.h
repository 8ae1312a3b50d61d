#pragma once
// SavedUnitRecords: which records of the saved unit list can be rebuilt as
// units. The file is outside input: a record can name a point far off the
// board (the physics engine cannot hold 1e30), stack two units on one tile, or
// come in thousands. Only records standing on a free tile of the board are
// rebuilt, one per tile, so at most one board's worth.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct SavedUnitRecords {
  struct Placement {
    glm::vec3 tile;      // local position on the board (x, 0, z)
    std::int32_t level;  // 0 to the level cap
    std::int32_t type;   // an EnumUnitType value
  };

  // The units to rebuild, in list order. Records off the board, with numbers
  // that are not finite, or on a tile an earlier record took are removed from
  // `records`; records of an unknown type are skipped but stay in the list
  // until the board next rewrites it.
  static std::vector<Placement> Take(std::vector<glm::vec4>& records);

  // Whether a record's `w` names a unit type the game has.
  static bool KnownType(float w) { return w == 0.f || w == 1.f || w == 2.f; }

  // Appends `record` to the saved list. The reader takes a board's worth of
  // records and no more, so a list that is full already gives up its first
  // record of an unknown type (kept only until the board rewrites the list)
  // rather than have the new unit fall past the end and be lost.
  static void Append(std::vector<glm::vec4>& records, glm::vec4 record, std::size_t readLimit);

  // How close to a whole number a saved coordinate must be to count as a tile.
  static constexpr float kTileTolerance = 1e-3f;
};
