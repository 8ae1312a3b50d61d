/*
 * Hides the wallet on entering an end-game state, and on leaving shows it again and closes the
 * window.
 */
#include "shell/end_game_state_behaviour.h"

#include "platform/publisher/back_button_handler.h"
#include "platform/publisher/window_system.h"
#include "shell/shell_layers.h"

void EndGameStateBehaviour::EnterEndGame() {
  plat::BackButtonHandler::SetHandlingEnabled(false);
  ShellLayers::Hide(ShellLayers::WALLET);
}

void EndGameStateBehaviour::OnExitState(plat::State* parentState) {
  plat::StateBehaviour::OnExitState(parentState);
  ShellLayers::Show(ShellLayers::WALLET);
  auto* windows = plat::WindowSystem::Instance();
  // The window may have been closed already, or the window system may be gone, so both are checked
  // first.
  if (windows && windows->IsWindowOpen(m_endGameWindow))
    m_endGameWindow->Close(plat::WindowCloseMode::NotUserControlled, false);
}
