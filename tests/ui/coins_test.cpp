// Coins: the lower HUD's flat coins that pop and fly into the wallet, and the
// physical coins that are thrown into the level and paid in one by one.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "tests/ui/screens_fixture.h"
#include "ui/coin.h"
#include "ui/coin_manager.h"
#include "ui/screen_hud_low.h"

namespace {

using Quenvo::CoinManager;

// Shortcuts to the two separate coin systems: hud() owns the flat sprites in liCurrentCoin,
// coins() the thrown ones, which are tracked in the static CoinManager::listCoins.
class CoinsTest : public uitest::ScreensTest {
 protected:
  Quenvo::ScreenHUDLow& hud() { return *screens.hudLow; }
  CoinManager& coins() { return *screens.coinManager; }
};

TEST_F(CoinsTest, SpritesStartAroundTheirParentAndEndInTheWallet) {
  Boot();
  ASSERT_EQ(hud().liCurrentCoin.size(), 30u);
  for (const auto& coin : hud().liCurrentCoin) EXPECT_FALSE(coin.CoinRect->node().activeSelf());
  // The routine runs up to its first wait inside StartRoutine, so the scattered positions and
  // drawn durations can be read below without stepping a frame.
  hud().StartRoutine(hud().CoinMoveAnimation());
  for (const auto& coin : hud().liCurrentCoin) {
    const glm::vec3 p = coin.CoinRect->node().localPosition();
    // Offsets are whole numbers from -500 to 499, the upper bound of 500 being excluded; comparing
    // with floor catches a fractional draw.
    EXPECT_TRUE(p.x >= -500.f && p.x <= 499.f && p.x == std::floor(p.x)) << p.x;
    EXPECT_TRUE(p.y >= -500.f && p.y <= 499.f && p.y == std::floor(p.y)) << p.y;
    EXPECT_GE(coin.MoveDuration, 0.3f);
    EXPECT_LE(coin.MoveDuration, 1.f);
    EXPECT_GE(coin.DisplayDuration, 0.1f);
    EXPECT_LE(coin.DisplayDuration, 0.5f);
  }
  // The longest draws, 0.5 s shown and 1 s in flight, add up to 1.5 s, so 3 s leaves ample room
  // for every sprite to be hidden again.
  Run(1.f + 2.f);
  for (const auto& coin : hud().liCurrentCoin) EXPECT_FALSE(coin.CoinRect->node().activeSelf());
}

TEST_F(CoinsTest, AFlightAsLongAsTheLongestEndsInTheFirstFrameAtItsEnd) {
  // Set before Boot, which fills liCurrentCoin. With minimum and maximum equal, the random
  // duration can only be 1 s.
  hud().coinQuantity = 1;
  hud().minMoveDurationSpeed = hud().maxMoveDurationSpeed = 1.f;
  Boot();
  hud().StartRoutine(hud().CoinMoveAnimation());
  const Quenvo::CurrentCoin& coin = hud().liCurrentCoin.front();
  Frames(1);  // the flight starts after one wait
  const float launchedAt = plat::Time::time();
  // A negative value means not hidden yet. If the coin is still visible after 120 frames, it stays
  // -1 and the lower bound below fails.
  float hiddenAt = -1.f;
  for (int i = 0; i < 120 && hiddenAt < 0.f; ++i) {
    Frames(1);
    if (!coin.CoinRect->node().activeSelf()) hiddenAt = plat::Time::time();
  }
  // The window is one 60 Hz frame wide: hiding early or one frame late both fail. The 1e-4 absorbs
  // float rounding in the clock.
  EXPECT_GE(hiddenAt - launchedAt, 1.f - 1e-4f);
  EXPECT_LT(hiddenAt - launchedAt, 1.f + 1.f / 60.f);
  // The last frame before the end is within a hair of the icon.
  EXPECT_LT(glm::distance(coin.CoinRect->node().position(), hud().endPositionCoins->position()), 8.f);
}

TEST_F(CoinsTest, CollectingNoThrownCoinsChangesNothing) {
  Boot();
  wallet() = 77;
  // Label and wallet start out equal, so a change to either one shows up.
  hud().totalCoinsText->SetText("77");
  coins().StartRoutine(coins().Collect3DCoins());
  EXPECT_EQ(wallet(), 77);
  EXPECT_EQ(WalletText(), "77");
}

TEST_F(CoinsTest, ThrownCoinsArePaidAtOnceAndCountedAsTheyArrive) {
  Boot();
  wallet() = 100;
  coins().CreateNewCoins(5);
  ASSERT_EQ(CoinManager::listCoins.size(), 5u);
  Run(0.5);
  coins().StartRoutine(coins().Collect3DCoins());
  EXPECT_EQ(wallet(), 105);
  // The list empties at once, while the coins are still flying, so collecting again would find
  // none of them to pay twice.
  EXPECT_TRUE(CoinManager::listCoins.empty());
  Run(0.7);  // before the first can arrive (0.75 s at the earliest)
  // The wallet already holds 105, but the displayed count lags behind at 100 until coins arrive.
  EXPECT_EQ(CoinManager::totalCoinsNumber, 100);
  std::int64_t lastCount = 100;
  // 40 frames are about 0.67 s, which takes the time since collection to roughly 1.37 s, enough
  // for all five to land.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const std::int64_t now = CoinManager::totalCoinsNumber;
    EXPECT_GE(now, lastCount);
    if (now != lastCount) {
      EXPECT_EQ(WalletText(), std::to_string(now));  // one more per arrival
    }
    lastCount = now;
  }
  EXPECT_EQ(WalletText(), "105");
  EXPECT_EQ(screens.coinManager->node().childCount(), 0u);
}

TEST_F(CoinsTest, AResetAfterAWinKeepsTheCoinsAfterALossDestroysThem) {
  Boot();
  coins().CreateNewCoins(3);
  Quenvo::GameManager::Instance->ResetGame(true);
  // The children are counted a frame after the reset, which gives destroyed nodes time to leave
  // the parent.
  Frames(1);
  EXPECT_EQ(CoinManager::listCoins.size(), 3u);
  EXPECT_EQ(coins().node().childCount(), 3u);
  Quenvo::GameManager::Instance->ResetGame(false);
  Frames(1);
  EXPECT_TRUE(CoinManager::listCoins.empty());
  EXPECT_EQ(coins().node().childCount(), 0u);
}

TEST_F(CoinsTest, AWinFliesTheThrownCoinsAwayUnpaid) {
  Boot();
  wallet() = 10;
  coins().CreateNewCoins(2);
  // A loss leaves the list alone; only the win below empties it, and the wallet stays at 10 in
  // both cases.
  coins().GameManager_OnGameEnd(false);
  EXPECT_EQ(CoinManager::listCoins.size(), 2u);
  coins().GameManager_OnGameEnd(true);
  EXPECT_TRUE(CoinManager::listCoins.empty());
  Run(1.5);
  EXPECT_EQ(wallet(), 10);
  EXPECT_EQ(coins().node().childCount(), 0u);
}

}  // namespace
