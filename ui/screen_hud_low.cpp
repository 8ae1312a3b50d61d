/*
 * Shows the wallet amount and runs the coin burst. Start creates the sprites once, inactive, and
 * each burst reuses them: all are scattered at zero scale, then popped up one by one, then sent to
 * the wallet icon one by one. The per-coin routines hold references into liCurrentCoin, so that
 * list must not be resized while a burst runs.
 */
#include "ui/screen_hud_low.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "sdk/save/save_manager.h"
#include "ui/label_writer.h"

namespace Quenvo {

void ScreenHUDLow::Start() {
  liCurrentCoin.clear();
  // A negative quantity would turn into a huge size in the cast; it is treated as 0 and the loop
  // below makes no sprites.
  liCurrentCoin.reserve(static_cast<std::size_t>(std::max(0, coinQuantity)));
  for (std::int32_t i = 0; i < coinQuantity; ++i) {
    plat::Node* sprite = plat::Instantiate(pieceTemplate, parentCoinAnimation);
    if (!sprite) break;
    sprite->SetActive(false);
    CurrentCoin coin;
    coin.CoinRect = sprite->GetComponent<plat::RectTransform>();
    if (!coin.CoinRect) coin.CoinRect = &sprite->AddComponent<plat::RectTransform>();
    liCurrentCoin.push_back(coin);
  }
  if (SaveManager::saveContainer) ShowCoins(SaveManager::saveContainer->progression.coins);
}

void ScreenHUDLow::ShowCoins(std::int64_t coins) { LabelWriter::Integer(totalCoinsText, coins); }

plat::Routine ScreenHUDLow::CoinMoveAnimation() {
  for (CurrentCoin& coin : liCurrentCoin) {
    plat::Node& sprite = coin.CoinRect->node();
    const int x = plat::Random::Range(kSpreadMin, kSpreadMax);
    const int y = plat::Random::Range(kSpreadMin, kSpreadMax);
    sprite.SetLocalPosition(glm::vec3(static_cast<float>(x), static_cast<float>(y), 0.f));
    coin.MoveDuration = plat::Random::Range(minMoveDurationSpeed, maxMoveDurationSpeed);
    coin.DisplayDuration = plat::Random::Range(minDisplaySpeed, maxDisplaySpeed);
    sprite.SetLocalScale(glm::vec3(0.f));
    // Read after the local position is set, because the flight works in world space.
    coin.StartPosition = sprite.position();
    sprite.SetActive(true);
  }
  for (CurrentCoin& coin : liCurrentCoin) {
    StartRoutine(AppearCoinRoutine(coin));
    co_await plat::WaitForSeconds(kLaunchInterval);
  }
  // Flights start only after every pop-up has been launched: 30 coins at 0.01 seconds apart take
  // at least 0.3 seconds.
  for (CurrentCoin& coin : liCurrentCoin) {
    StartRoutine(MoveCoinRoutine(coin));
    co_await plat::WaitForSeconds(kLaunchInterval);
  }
}

plat::Routine ScreenHUDLow::AppearCoinRoutine(CurrentCoin& coin) {
  plat::Node& sprite = coin.CoinRect->node();
  const float t0 = plat::Time::time();
  // A zero display time skips the loop, and with it the division, and the coin appears at full
  // size.
  for (float now = t0; now < t0 + coin.DisplayDuration; now = plat::Time::time()) {
    sprite.SetLocalScale(glm::vec3(animCurveDisplay.Evaluate((now - t0) / coin.DisplayDuration)));
    co_await plat::NextFrame();
  }
  sprite.SetLocalScale(glm::vec3(1.f));
}

plat::Routine ScreenHUDLow::MoveCoinRoutine(CurrentCoin& coin) {
  plat::Node& sprite = coin.CoinRect->node();
  const float t0 = plat::Time::time();
  // Every flight lasts maxMoveDurationSpeed, whatever the coin's own duration. With a limit of 1
  // second, a coin timed at 0.3 has t at 1 after 0.3 seconds and stays active until the limit,
  // with k still clamped to 0 to 1.
  for (float now = t0; now < t0 + maxMoveDurationSpeed; now = plat::Time::time()) {
    // A zero-length flight arrives at once rather than dividing by zero.
    const float t = coin.MoveDuration > 0.f ? (now - t0) / coin.MoveDuration : 1.f;
    const float k = std::clamp(animCurveMove.Evaluate(t), 0.f, 1.f);
    // Read again each frame, so the coin follows an icon that moves; without an icon it shrinks
    // where it is.
    const glm::vec3 target = endPositionCoins ? endPositionCoins->position() : coin.StartPosition;
    sprite.SetPosition(coin.StartPosition + (target - coin.StartPosition) * k);
    sprite.SetLocalScale(glm::vec3(1.f - 0.5f * k));
    co_await plat::NextFrame();
  }
  sprite.SetActive(false);
}

}  // namespace Quenvo
