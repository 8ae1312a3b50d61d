#pragma once
// GateBuilder: builds one multiplier gate of a level file.
//
//   Gate        Multiplier, trigger box across the balls' path
//     Panel     the see-through pane
//     Factor    facing canvas with the "x" label
#include "gameplay/terrain/level_description.h"

namespace plat {
class Node;
}
struct CombatLooks;
class Multiplier;

struct GateBuilder {
  static constexpr glm::vec3 kSize{2.f, 1.f, 0.3f};
  static Multiplier& Build(plat::Node& parent, const GateDescription& description, const CombatLooks& looks);
};
