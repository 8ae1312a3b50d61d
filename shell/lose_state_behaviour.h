#pragma once
// LoseStateBehaviour: a lost level opens the losing end-game window, whose
// button loads the same level again.
#include "shell/end_game_state_behaviour.h"

class LoseStateBehaviour : public EndGameStateBehaviour {
 public:
  void OnEnterState(plat::State* parentState) override;

 private:
  void RetryCallback();
};
