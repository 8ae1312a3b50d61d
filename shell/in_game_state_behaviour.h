#pragma once
// InGameStateBehaviour: shows the gameplay layer while the game is played.
#include "platform/publisher/state_behaviour.h"

class InGameStateBehaviour : public plat::StateBehaviour {
 public:
  void OnEnterState(plat::State* parentState) override;
  void OnExitState(plat::State* parentState) override;
};
