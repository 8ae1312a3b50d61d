// The end-of-level flow after the collect button: the coin countdown and the
// coin burst start together, then 0.5 s after the last coin is launched the
// screen fades to black in 0.5 s, the game is reset behind it with the start
// screens back, and 0.1 s later it fades in again in 0.5 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/clock.h"
#include "platform/gui/raw_image.h"
#include "platform/gui/rect_transform.h"
#include "tests/ui/screens_fixture.h"
#include "ui/screen_end.h"
#include "ui/screen_fade.h"
#include "ui/screen_hud_low.h"
#include "ui/start_screen.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class EndFlowTest : public uitest::ScreensTest {
 protected:
  float Alpha() const { return screens.fade->fadeImage->color.a; }
};

TEST_F(EndFlowTest, StepsComeInOrderOnTheirClocks) {
  Boot();
  wallet() = 1000;
  level->_gains = 250.7f;
  StartGame();
  Frames(3);
  EndGame(true);
  ASSERT_EQ(wallet(), 1250);  // paid in when the game ends
  Run(0.4);                   // the collect button pops in

  float resetAt = -1.f, alphaAtReset = -1.f;
  bool endShownAtReset = false;
  Quenvo::GameManager::OnGameReset.Subscribe(this, [&](bool success) {
    EXPECT_TRUE(success);
    resetAt = plat::Time::time();
    alphaAtReset = Alpha();
    endShownAtReset = Shown(screens.end);
  });

  const float pressedAt = plat::Time::time();
  ASSERT_TRUE(Press(screens.collectButton));
  EXPECT_FALSE(screens.collectButton->node().activeSelf());
  // Both started at the press: the figures have begun to count and every coin is out.
  EXPECT_EQ(screens.end->collectedCoins, 248);
  for (const auto& coin : screens.hudLow->liCurrentCoin) EXPECT_TRUE(coin.CoinRect->node().activeSelf());

  const Quenvo::CurrentCoin& last = screens.hudLow->liCurrentCoin.back();
  float lastMovedAt = -1.f, fadeShownAt = -1.f, fadeInBeganAt = -1.f, fadeHiddenAt = -1.f, startBackAt = -1.f;
  for (int i = 0; i < 400 && fadeHiddenAt < 0.f; ++i) {
    Frames(1);
    const float now = plat::Time::time();
    if (lastMovedAt < 0.f && last.CoinRect->node().position() != last.StartPosition) lastMovedAt = now;
    if (fadeShownAt < 0.f && Shown(screens.fade)) fadeShownAt = now;
    if (startBackAt < 0.f && Shown(screens.start)) startBackAt = now;
    if (resetAt >= 0.f && fadeInBeganAt < 0.f && Alpha() < 1.f) fadeInBeganAt = now;
    if (fadeShownAt >= 0.f && fadeHiddenAt < 0.f && !Shown(screens.fade)) fadeHiddenAt = now;
  }
  Quenvo::GameManager::OnGameReset.Unsubscribe(this);

  // The last of 30 coins leaves after 59 waits of at least one frame each, and the
  // burst ends one wait later, in the frame that coin first moves.
  EXPECT_NEAR(lastMovedAt - pressedAt, 60 * kFrame, 1.5f * kFrame);
  EXPECT_NEAR(fadeShownAt - lastMovedAt, 0.5f, 1.5f * kFrame);
  EXPECT_NEAR(resetAt - fadeShownAt, 0.5f, 1.5f * kFrame);
  EXPECT_FLOAT_EQ(alphaAtReset, 1.f);  // covered in opaque black
  EXPECT_TRUE(endShownAtReset);         // the screens change right after the reset
  EXPECT_FLOAT_EQ(startBackAt, resetAt);
  EXPECT_FALSE(Shown(screens.end));
  EXPECT_NEAR(fadeInBeganAt - resetAt, 0.1f + kFrame, 1.5f * kFrame);
  EXPECT_NEAR(fadeHiddenAt - fadeInBeganAt, 0.5f, 1.5f * kFrame);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);

  // The counter and the save agree once it is over.
  EXPECT_EQ(WalletText(), "1250");
  EXPECT_EQ(Text(screens.end->collectedCoinsText), "0");
  for (const auto& coin : screens.hudLow->liCurrentCoin) EXPECT_FALSE(coin.CoinRect->node().activeSelf());
}

TEST_F(EndFlowTest, WithoutCoinSpritesTheFlowGoesStraightToItsWait) {
  screens.hudLow->coinQuantity = 0;
  Boot();
  ASSERT_TRUE(screens.hudLow->liCurrentCoin.empty());
  EndGame(false);
  Run(0.4);
  const float pressedAt = plat::Time::time();
  ASSERT_TRUE(Press(screens.collectButton));
  float fadeShownAt = -1.f;
  for (int i = 0; i < 120 && fadeShownAt < 0.f; ++i) {
    Frames(1);
    if (Shown(screens.fade)) fadeShownAt = plat::Time::time();
  }
  EXPECT_NEAR(fadeShownAt - pressedAt, 0.5f, 1.5f * kFrame);
}

TEST_F(EndFlowTest, AFadeOfNoDurationEndsInItsFirstStep) {
  Boot();
  Quenvo::ScreenFade& fade = *screens.fade;
  fade.fadeImage->color = glm::vec4(0.2f, 0.3f, 0.4f, 0.5f);
  fade.StartRoutine(fade.FadeOut(0.f, {0.9f, 0.8f, 0.7f, 0.1f}));  // the colour's alpha is ignored
  EXPECT_TRUE(Shown(&fade));
  EXPECT_EQ(fade.fadeImage->color, glm::vec4(0.9f, 0.8f, 0.7f, 1.f));
  fade.StartRoutine(fade.FadeIn(0.f, {0.f, 0.f, 0.f, 1.f}));
  EXPECT_EQ(fade.fadeImage->color, glm::vec4(0.f, 0.f, 0.f, 0.f));
  EXPECT_FALSE(Shown(&fade));
}

TEST_F(EndFlowTest, AFadeFollowsItsCurveOnTheUnscaledClock) {
  Boot();
  plat::Time::setTimeScale(0.f);  // a paused game still fades
  Quenvo::ScreenFade& fade = *screens.fade;
  fade.StartRoutine(fade.FadeOut(0.5f, {0.f, 0.f, 0.f, 1.f}));
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  Frames(15);
  EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
  Frames(15);
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  EXPECT_TRUE(Shown(&fade));
  plat::Time::setTimeScale(1.f);
}

}  // namespace
