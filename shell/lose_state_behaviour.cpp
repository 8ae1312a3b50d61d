/*
 * Runs the shared end-game entry, then opens the losing window with a callback that reloads the
 * level through the controller.
 */
#include "shell/lose_state_behaviour.h"

#include <memory>

#include "platform/publisher/loading_manager.h"
#include "shell/game_controller.h"
#include "shell/game_level_info.h"
#include "shell/game_window_directory.h"

void LoseStateBehaviour::OnEnterState(plat::State* parentState) {
  plat::StateBehaviour::OnEnterState(parentState);
  EnterEndGame();
  auto* loading = plat::LoadingManager::Instance();
  // Null when there is no manager or the level is of another type; the window still opens, as a
  // loss passes no reward.
  auto level = loading ? std::dynamic_pointer_cast<GameLevelInfo>(loading->CurrentLevel()) : nullptr;
  m_endGameWindow = GameWindowDirectory::OpenEndGameWindow(false, level.get(), [this] { RetryCallback(); });
}

void LoseStateBehaviour::RetryCallback() {
  // The current level is looked up at the click, not remembered from when the window opened.
  auto* loading = plat::LoadingManager::Instance();
  if (!loading || !loading->CurrentLevel()) return;
  if (GameController* controller = GameController::Instance()) controller->ChangeLevel(loading->CurrentLevel());
}
