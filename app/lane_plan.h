#pragma once
// LanePlan: where a player would put each unit. A unit's body leaves its tile
// along its direction, bounces off walls and the stones it cannot break, and
// digs the blocks along its way; a player puts the strongest units where their
// lanes cross the most ground not yet dug, and the rest where they dig what the
// others leave. The plan traces each lane over the level as it stands (blocks,
// walls, stones read from the scene), greedily, strongest unit first.
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "app/game_driver.h"

struct LaneGround {
  struct Wall {
    glm::vec2 centre;  // world (x, z)
    glm::vec2 half;    // half sizes along x and z
  };
  struct Stone {
    glm::vec2 centre;
    int hardness = 1;  // broken by a unit whose shown level is at least this
  };
  std::vector<glm::vec2> undug;  // centres of the blocks not yet dug, world (x, z)
  std::vector<Wall> walls;
  std::vector<Stone> stones;

  // Reads the current level of the driver's game.
  static LaneGround FromScene(const GameDriver& game);
};

struct LanePlan {
  // Indices into `ground.undug` that a body of `type` and `level` leaving `tile` would dig.
  static std::vector<int> Trace(const LaneGround& ground, glm::ivec3 tile, EnumUnitType type, int level);
  // The tile for each unit (same order as `units`), so that the lanes together
  // dig the most; a unit keeps its tile when no other tile digs more, and the
  // first `keep` units keep theirs whatever.
  static std::vector<glm::ivec3> Arrange(const LaneGround& ground, const std::vector<UnitState>& units,
                                         std::size_t keep = 0);
  // For each of `types`, the most ground the units' lanes leave undug that one
  // more unit of that type (level 0) would dig from a free tile. The board's
  // own lanes are traced once for all of them.
  static std::vector<int> GainsOfAdding(const LaneGround& ground, const std::vector<UnitState>& units,
                                        std::span<const EnumUnitType> types);
};
