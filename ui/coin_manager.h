#pragma once
// CoinManager: throws physical coins into the level and later pays them into
// the wallet, flying them one by one to the upper right corner of the view.
// Games that want 3D coins call it; the board's purchases also keep its
// counter value in step with the wallet.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/templates.h"

namespace Quenvo {

class Coin;

class CoinManager : public plat::Component {
 public:
  static constexpr float kMinFlight = 0.75f;
  static constexpr float kMaxFlight = 1.25f;

  static inline thread_local CoinManager* Instance = nullptr;
  static inline thread_local std::vector<Coin*> listCoins;  // thrown and not yet collected
  // What the counter shows while coins arrive: whole coins, as the wallet
  // counts them (every write goes through ScreenHUDLow::ShowCoins). Not saved.
  static inline thread_local std::int64_t totalCoinsNumber = 0;
  plat::TemplateRef coinTemplate;  // a Coin with a body and a collision shape

  void CreateNewCoins(int coinsNumber);
  // Pays the thrown coins into the saved wallet at once; the counter follows coin by coin.
  plat::Routine Collect3DCoins();
  // After a loss the coins still lying in the level are destroyed.
  void GameManager_OnGameReset(bool isVictory);
  // After a win the thrown coins fly away, unpaid.
  void GameManager_OnGameEnd(bool isVictory);

  // The wallet counter after a purchase: the new balance, in the counter's number form.
  static void ShowBalance(std::int64_t coins);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The world point the coins fly to: the upper right of the view, one unit in front of the camera.
  static glm::vec3 CornerTarget();
  void FlyAll();
};

}  // namespace Quenvo
