/*
 * Shows the gameplay layer on entering the state and hides it on leaving, each time after the base
 * behaviour has run.
 */
#include "shell/in_game_state_behaviour.h"

#include "shell/shell_layers.h"

void InGameStateBehaviour::OnEnterState(plat::State* parentState) {
  plat::StateBehaviour::OnEnterState(parentState);
  ShellLayers::Show(ShellLayers::GAMEPLAY);
}

void InGameStateBehaviour::OnExitState(plat::State* parentState) {
  plat::StateBehaviour::OnExitState(parentState);
  ShellLayers::Hide(ShellLayers::GAMEPLAY);
}
