#pragma once
// RaceRanking: the scene script that tells runners their place. Every frame
// each runner still running is ranked behind those already arrived and behind
// every running one further along the track (+z); an arrived runner keeps the
// rank it had when it crossed the line.
#include <vector>

#include "platform/core/component.h"

namespace Quenvo {

class Character;

class RaceRanking : public plat::Component {
 public:
  std::vector<Character*> runners;  // set in the scene

 protected:
  void Update() override;
};

}  // namespace Quenvo
