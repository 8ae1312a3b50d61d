#pragma once
// LevelFile: reads a level template from JSON. Validation is strict: a
// missing or impossible value, a wrong type or an unknown key throws a
// std::runtime_error whose message is one line naming the file, the field and
// the fault ("assets/levels/level_003.json: terrains[0].blockSize: must be
// greater than 0, got 0"). The format is described in assets/levels/README.md.
#include <string>

#include "gameplay/terrain/level_description.h"

struct LevelFile {
  static LevelDescription Load(const std::string& path);
  // Parses `text` as the contents of `path` (used for the name and in messages).
  static LevelDescription Parse(const std::string& text, const std::string& path);

  // Cells must stay smaller than the digging disc: a cut that fits inside one
  // cell would leave a hole that the cell's top face still covers.
  static constexpr float kMaxBlockSize = 1.2f;
  // Below this a block's side has too few integer units for the clipper's grid.
  static constexpr float kMinBlockSize = 0.01f;
  static constexpr int kMaxResolution = 1024;
  // Blocks of all of a level's terrains together: more take well over a
  // second to build (measured by hostile_input_bench; see assets/levels/README.md).
  static constexpr long long kMaxBlocks = 8192;
  // Positions in world units; the board and the camera span a few dozen.
  static constexpr float kMaxCoordinate = 2000.f;
  static constexpr float kMaxSize = 2000.f;  // a wall's side
  static constexpr float kMaxDepth = 100.f;  // a terrain's thickness
  // All the coins one level can pay: far inside the wallet and the end
  // screen's counter, which count in whole coins.
  static constexpr double kMaxGains = 1000000.0;
  static constexpr float kMaxBeatTime = 3600.f;  // seconds into a run
};
