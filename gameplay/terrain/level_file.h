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
  static constexpr int kMaxResolution = 1024;
};
