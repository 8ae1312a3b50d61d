#pragma once
// GameLevelInfo: a level of the shell's collection, with the coins a win pays.
#include <cstdint>

#include "platform/publisher/level_description.h"

class GameLevelInfo : public plat::LevelDescription {
 public:
  std::int32_t m_coinsReward = 100;

  std::int32_t CoinsReward() const { return m_coinsReward; }
};
