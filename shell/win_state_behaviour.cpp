/*
 * Entering the state runs the shared end-game step, pays and records the win, and opens the window
 * last. The window's callback comes back here later, looks up the level after the current one and
 * asks the game controller to change to it.
 */
#include "shell/win_state_behaviour.h"

#include <memory>

#include "platform/publisher/loading_manager.h"
#include "shell/game_controller.h"
#include "shell/game_level_info.h"
#include "shell/game_window_directory.h"

void WinStateBehaviour::OnEnterState(plat::State* parentState) {
  plat::StateBehaviour::OnEnterState(parentState);
  EnterEndGame();
  auto* loading = plat::LoadingManager::Instance();
  auto level = loading ? std::dynamic_pointer_cast<GameLevelInfo>(loading->CurrentLevel()) : nullptr;
  // Without a level of the shell's kind there is no reward to pay and no index to record.
  if (level) {
    if (m_moneyAmountScriptableData) m_moneyAmountScriptableData->AddValue(level->CoinsReward());
    int index = -1;
    if (m_allLevels) m_allLevels->TryGetLevelIndex(level.get(), index);  // a missing level gives -1, stored as 0
    // Winning the level at index 4 records 5; the last index is not wrapped round here.
    if (m_currentLevelScriptableData) m_currentLevelScriptableData->SetValue(index + 1);
  }
  // The callback keeps a bare this, so the behaviour must still exist when it is called.
  m_endGameWindow = GameWindowDirectory::OpenEndGameWindow(true, level.get(), [this] { NextLevelCallback(); });
}

void WinStateBehaviour::NextLevelCallback() {
  auto* loading = plat::LoadingManager::Instance();
  if (!loading || !loading->CurrentLevel() || !m_allLevels) return;
  plat::LevelDescriptionPtr next;
  if (!m_allLevels->TryGetNextLevel(loading->CurrentLevel().get(), next)) return;
  if (GameController* controller = GameController::Instance()) controller->ChangeLevel(next);
}
