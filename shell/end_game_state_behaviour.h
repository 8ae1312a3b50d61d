#pragma once
// The part the win and lose states share: on entry the wallet layer goes and
// an end-game window opens; on exit the wallet comes back and the window, if
// still open, is closed from code.
#include "platform/publisher/state_behaviour.h"
#include "platform/publisher/window.h"

class EndGameStateBehaviour : public plat::StateBehaviour {
 public:
  plat::Window* m_endGameWindow = nullptr;

  void OnExitState(plat::State* parentState) override;

 protected:
  // Back button off, wallet hidden; called by the states' enter callbacks.
  void EnterEndGame();
};
