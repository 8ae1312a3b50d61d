/*
 * Throws coins as children of its node, holds the uncollected ones in listCoins, and later flies
 * them to one point of the view or destroys them. The saved wallet and the shown totalCoinsNumber
 * move separately: Collect3DCoins pays the whole batch into the wallet at once, while the shown
 * count rises as each coin lands. A coin leaves the list before it flies, so a later reset doesn't
 * touch it.
 */
#include "ui/coin_manager.h"

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "sdk/camera/camera_controller.h"
#include "sdk/camera/camera_manager.h"
#include "sdk/events/game_manager.h"
#include "sdk/save/save_manager.h"
#include "ui/coin.h"
#include "ui/label_writer.h"
#include "ui/screen_hud_low.h"
#include "ui/ui_manager.h"

namespace Quenvo {

void CoinManager::Awake() {
  Instance = this;
  listCoins.clear();
  GameManager::OnGameReset.Subscribe(this, &CoinManager::GameManager_OnGameReset);
}

void CoinManager::OnDestroy() {
  GameManager::OnGameReset.Unsubscribe(this);
  GameManager::OnGameEnd.Unsubscribe(this);
  if (Instance == this) {
    Instance = nullptr;
    listCoins.clear();  // the coins are children of this node and go with it
  }
}

void CoinManager::ShowBalance(std::int64_t coins) {
  totalCoinsNumber = coins;
  if (UIManager::Instance && UIManager::Instance->hudLowScreen) UIManager::Instance->hudLowScreen->ShowCoins(coins);
}

void CoinManager::CreateNewCoins(int coinsNumber) {
  for (int i = 0; i < coinsNumber; ++i) {
    plat::Node* created = plat::Instantiate(coinTemplate, &node());
    Coin* coin = created ? created->GetComponent<Coin>() : nullptr;
    // Keeps null out of listCoins, whose entries are used elsewhere without a check.
    if (!coin) continue;
    listCoins.push_back(coin);
    const float fx = plat::Random::Range(-1.f, 1.f);
    const float fz = plat::Random::Range(-1.f, 1.f);
    const float fy = plat::Random::Range(5.f, 8.f);
    coin->AddForce(glm::vec3(fx, fy, fz));
  }
}

glm::vec3 CoinManager::CornerTarget() {
  const plat::Camera* camera =
      CameraManager::CurrentCameraController ? CameraManager::CurrentCameraController->cam : nullptr;
  if (!camera) camera = plat::Camera::main();
  // Without any camera the coins fly to the world origin.
  return camera ? camera->ViewportToWorldPoint(glm::vec3(0.95f, 0.95f, 1.f)) : glm::vec3(0.f);
}

plat::Routine CoinManager::Collect3DCoins() {
  if (listCoins.empty()) co_return;
  const glm::vec3 target = CornerTarget();
  auto& wallet = SaveManager::saveContainer->progression.coins;
  // The shown count takes the old balance before the batch is added. With 40 in the wallet and 5
  // coins, the save holds 45 at once and the display climbs from 40 to 45.
  totalCoinsNumber = wallet;
  wallet += static_cast<std::int64_t>(listCoins.size());
  SaveManager::Save(false);
  while (!listCoins.empty()) {
    Coin* coin = listCoins.back();
    listCoins.pop_back();
    coin->LerpToAndDestroy(target, plat::Random::Range(kMinFlight, kMaxFlight));
  }
  // No flight is drawn longer than this, so the caller resumes at about the time the last coin
  // lands.
  co_await plat::WaitForSeconds(kMaxFlight);
}

// Starts the same flights without adding to the saved wallet.
void CoinManager::FlyAll() {
  const glm::vec3 target = CornerTarget();
  while (!listCoins.empty()) {
    Coin* coin = listCoins.back();
    listCoins.pop_back();
    coin->StartRoutine(coin->LerpAndDestroy(target, plat::Random::Range(kMinFlight, kMaxFlight)));
  }
}

void CoinManager::GameManager_OnGameEnd(bool isVictory) {
  if (isVictory) FlyAll();
}

void CoinManager::GameManager_OnGameReset(bool isVictory) {
  if (isVictory) return;
  while (!listCoins.empty()) {
    Coin* coin = listCoins.back();
    listCoins.pop_back();
    scene().Destroy(&coin->node());
  }
}

}  // namespace Quenvo
