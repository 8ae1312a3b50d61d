#pragma once
// UnitAnimations: the animation set of the units' figures. The board's unit
// code sets the triggers "dig", "depositBomb", "victory", "defeat", "damage"
// and the flag "die"; this controller answers them with clips on the
// figure's "Pose" node (so the level model's own scale stays free for the
// merge pop): a breathing idle, a nodding dig, a hop for the bomb drop, a
// spinning victory hop, a slump, a shake and a fall. Clip events play the
// sounds a player expects with them.
#include <memory>

#include "platform/render/animator.h"

struct UnitAnimations {
  static constexpr const char* kPoseNode = "Pose";
  // Shared by every unit; built on first use.
  static std::shared_ptr<const plat::AnimatorController> Controller();
};
