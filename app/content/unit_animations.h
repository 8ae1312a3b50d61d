#pragma once
// UnitAnimations: the clips of the units' figures, one per state of the
// unit animator (gameplay/units keeps the states and transitions): a
// breathing idle, a nodding dig, a hop for the bomb drop, a spinning victory
// hop, a slump, a shake and a fall. They move the figure's "Pose" node, so
// the level model's own scale stays free for the merge pop. Clip events play
// the sounds a player expects with them.
#include <map>
#include <string>

#include "gameplay/units/unit_look.h"
#include "platform/render/animation_clip.h"

struct UnitAnimations {
  // By state name; shared by every unit, built on first use.
  static std::map<std::string, plat::AnimationClipPtr> Clips();
};
