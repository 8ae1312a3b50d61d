/*
 * Ties level changes, the shop, the options window and the game pause to one object. Opening the
 * options hands the window callbacks into this controller and pauses the game under this object's
 * name; the window's OnClosed event brings control back to lift the pause. A finished load comes
 * in through InitializeBeforeLoadingEnds, which moves the state machine to the menu.
 */
#include "shell/game_controller.h"

#include "platform/core/node.h"
#include "platform/publisher/loading_manager.h"
#include "platform/publisher/state_machine_runner.h"
#include "platform/publisher/window_system.h"
#include "shell/game_window_directory.h"
#include "shell/pause_game_helper.h"

GameController* GameController::s_instance = nullptr;

void GameController::Awake() {
  if (!s_instance) s_instance = this;
}

// A level can go while the options window is still up (a load that does not
// close windows): the window holds callbacks into this object and the game
// holds this object's pause, so both are given back here.
void GameController::OnDestroy() {
  // The raw pointer may outlast the window, so the life token is checked before the pointer is
  // used.
  if (optionsWindow_ && !optionsWindowLife_.expired()) {
    // An open window is closed with the subscription still in place, so that its OnClosed can
    // reach OptionsWindow_OnClosed and lift the pause.
    if (optionsWindow_->IsOpen())
      optionsWindow_->Close(plat::WindowCloseMode::NotUserControlled, false);
    else
      optionsWindow_->OnClosed.Unsubscribe(this);
  }
  optionsWindow_ = nullptr;
  // Only the registered controller clears the pointer; destroying a second one leaves the first
  // registered.
  if (s_instance == this) s_instance = nullptr;
}

void GameController::ChangeLevel(plat::LevelDescriptionPtr levelToLoad) {
  // Windows close and the machine goes idle before the load starts. Each step is skipped on its
  // own when its system is absent.
  if (auto* windows = plat::WindowSystem::Instance()) windows->CloseAllWindows(false);
  if (m_stateMachineDescription) m_stateMachineDescription->StartTransition(m_idleState);
  if (auto* loading = plat::LoadingManager::Instance()) loading->StartLoading(std::move(levelToLoad));
}

void GameController::OpenShop(const std::string&) {
  if (m_stateMachineDescription) m_stateMachineDescription->StartTransition(m_shopState);
}

void GameController::OpenOptions(const std::string&) {
  // The callbacks write the switches back into this object, so the next opening starts from the
  // player's last choice.
  plat::Window* window = GameWindowDirectory::OpenOptionsWindow(
      m_dummySoundState, m_dummyMusicState, [this](bool on) { m_dummySoundState = on; },
      [this](bool on) { m_dummyMusicState = on; });
  if (!window) return;
  window->OnClosed.Unsubscribe(this);  // opened again while open: one subscription
  window->OnClosed.Subscribe(this, &GameController::OptionsWindow_OnClosed);
  optionsWindow_ = window;
  optionsWindowLife_ = window->node().LifeToken();
  // Paused only once a window has really opened, since its closing is what resumes the game.
  // Opening again while paused changes nothing, so one close is enough.
  PauseGameHelper::PauseGame(true, this);
}

void GameController::OptionsWindow_OnClosed(plat::Window& window, plat::WindowCloseMode, bool) {
  window.OnClosed.Unsubscribe(this);
  optionsWindow_ = nullptr;
  PauseGameHelper::PauseGame(false, this);
}

plat::Routine GameController::InitializeBeforeLoadingEnds(plat::LoadingProgressPtr, plat::LoadingSettings,
                                                          plat::LevelDescriptionPtr) {
  if (m_stateMachineDescription) {
    plat::StateMachineRunner* runner = m_stateMachineDescription->CurrentRunner();
    // The transition is skipped when the menu is already current, so that a load does not enter it
    // a second time.
    if (!runner || runner->CurrentState() != m_menuState) m_stateMachineDescription->StartTransition(m_menuState);
  }
  co_return;
}
