// The end screen: the reward goes into the save when the game ends, and the
// figures count it over in steps of a hundredth (at least one) every 0.02 s
// for at most one second of game time.
#include <gtest/gtest.h>

#include <string>

#include "sdk/localization/language_manager.h"
#include "tests/ui/screens_fixture.h"
#include "ui/screen_end.h"
#include "ui/ui_manager.h"

namespace {

class EndScreenTest : public uitest::ScreensTest {
 protected:
  // Ends a game with `reward` coins to collect and starts the countdown.
  void CountDown(float gains, std::int64_t walletBefore) {
    wallet() = walletBefore;
    level->_gains = gains;
    EndGame(true);
    screens.manager->StartRoutine(screens.end->CollectCoinsCoutdownEnd());
  }
  Quenvo::ScreenEnd& end() { return *screens.end; }
};

TEST_F(EndScreenTest, TheCountStepsByAHundredthOfTheReward) {
  const struct {
    float gains;
    std::int64_t perStep;
  } cases[] = {{250.9f, 2}, {99.f, 1}, {100.f, 1}, {1000.f, 10}, {1.f, 1}};
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gains);
    const auto reward = static_cast<std::int64_t>(c.gains);
    CountDown(c.gains, 1000);
    EXPECT_EQ(wallet(), 1000 + reward);
    // The first step has run: one step counted, on both figures.
    EXPECT_EQ(end().collectedCoins, reward - c.perStep);
    EXPECT_EQ(Text(end().collectedCoinsText), std::to_string(reward - c.perStep));
    EXPECT_EQ(WalletText(), std::to_string(1000 + c.perStep));
    Frames(2);  // 0.02 s is two frames
    EXPECT_EQ(end().collectedCoins, std::max<std::int64_t>(0, reward - 2 * c.perStep));
    Run(1.1);
    EXPECT_EQ(end().collectedCoins, 0);
    EXPECT_EQ(Text(end().collectedCoinsText), "0");
    EXPECT_EQ(WalletText(), std::to_string(1000 + reward));
  }
}

TEST_F(EndScreenTest, WhatIsLeftAfterOneSecondIsShownAtOnce) {
  Boot();
  CountDown(250.f, 0);
  Run(0.98);  // about 30 steps of 2 coins
  EXPECT_GT(end().collectedCoins, 150);
  EXPECT_LT(end().collectedCoins, 200);
  Run(0.1);
  EXPECT_EQ(end().collectedCoins, 0);
  EXPECT_EQ(WalletText(), "250");
}

TEST_F(EndScreenTest, ARewardOfNothingEndsInTheFirstStep) {
  Boot();
  CountDown(0.9f, 420);
  EXPECT_EQ(wallet(), 420);
  EXPECT_EQ(Text(end().collectedCoinsText), "0");
  EXPECT_EQ(WalletText(), "420");
}

TEST_F(EndScreenTest, TitleAndButtonSayWinOrLossAndTheButtonComesBackEveryTime) {
  Boot();
  using Quenvo::LanguageManager;
  for (bool win : {true, false, true}) {
    EndGame(win);
    EXPECT_EQ(end().isSessionSucces, win);
    EXPECT_TRUE(end().collectBtn->node().activeSelf());
    EXPECT_EQ(Text(end().titleText), LanguageManager::GetText(win ? 53 : 54));
    EXPECT_EQ(Text(end().buttonText), LanguageManager::GetText(win ? 15 : 19));
    end().collectBtn->node().SetActive(false);
  }
  EXPECT_EQ(Text(end().titleText), "Level complete!");
}

}  // namespace
