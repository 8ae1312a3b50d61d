#pragma once
// GemLooks: gemstones in three hardness tiers, told apart by shape and
// colour as well as by the "Lv N" tag over them: soft emerald nuggets, hard
// pointed sapphires and very hard ruby clusters on a golden setting.
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/mesh.h"

struct GemLooks {
  static constexpr int kTierCount = 3;
  // 0: a stone any unit up to level 2 breaks; 1: levels 3 and 4; 2: level 5 and above.
  static int Tier(int stoneLevel) { return stoneLevel <= 2 ? 0 : stoneLevel <= 4 ? 1 : 2; }
  static glm::vec4 TierColor(int tier);
  // The tier's model, about 0.8 across, resting on y = -0.4 (the stone's box bottom); vertex coloured.
  static std::shared_ptr<plat::Mesh> Model(int tier);
};
