#pragma once
// CombatLookContent: the game's looks for balls by tier, their flashes, the
// enemies' ball, the gates, and the eighteen enemy looks in families that
// grow with health: seeds and sprouts, fungi, birds, bats, spiders, bees.
#include <memory>

#include "gameplay/combat/combat_looks.h"

struct CombatLookContent {
  static std::shared_ptr<const CombatLooks> Make();
};
