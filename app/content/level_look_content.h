#pragma once
// LevelLookContent: the look every level is built with. Each gemstone wears
// its hardness tier's model (GemLooks), throws shards of its tier's colour
// when crushed, and carries a tag naming the unit level that breaks it.
#include <memory>

#include "gameplay/terrain/level_look.h"

struct LevelLookContent {
  static constexpr float kTagHeight = 0.85f;

  static std::shared_ptr<const LevelLook> Make();
};
