#pragma once
// EnemyBuilder: builds one enemy of a level file.
//
//   Enemy         Enemy, solid bouncy box; layer "Enemy"
//     Cube        the placeholder shape, hidden when the enemy starts
//     Model       scaled on a hit
//       Seed .. Sting   the 18 looks, hidden; each with an Animator ("damage", "shoot", "victory")
//     Health      facing canvas: the bar (HealthBar) and the health label
#include <memory>

#include "gameplay/terrain/level_description.h"

namespace plat {
class Node;
}
struct CombatLooks;
class Enemy;

struct EnemyBuilder {
  static constexpr float kHealthHeight = 1.45f;
  static constexpr const char* kHealthNode = "Health";
  static Enemy& Build(plat::Node& parent, const EnemyDescription& description, const CombatLooks& looks);
};
