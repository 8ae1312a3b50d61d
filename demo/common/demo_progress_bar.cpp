/*
 * Calls Init() on the HUD's progression bar at each game start, testing the manager and the HUD
 * screen at that moment rather than when it subscribes.
 */
#include "demo/common/demo_progress_bar.h"

#include "sdk/events/game_manager.h"
#include "ui/screen_hud_high.h"
#include "ui/ui_manager.h"

namespace Quenvo {

void DemoProgressBar::Start() { GameManager::OnGameStart.Subscribe(this, &DemoProgressBar::GameManager_OnGameStart); }

void DemoProgressBar::OnDestroy() { GameManager::OnGameStart.Unsubscribe(this); }

void DemoProgressBar::GameManager_OnGameStart() {
  if (UIManager::Instance && UIManager::Instance->hudHighScreen) UIManager::Instance->hudHighScreen->progressionBar.Init();
}

}  // namespace Quenvo
