// The screens in the game scene: the board's controls are the start screen's,
// the driver presses them where they are, and a whole cycle shows the right
// screens with the wallet in step with the save.
#include <gtest/gtest.h>

#include <string>

#include "app/screens_driver.h"
#include "gameplay/board/units_manager.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "tests/app/game_fixture.h"
#include "ui/debug_console.h"
#include "ui/scene_search.h"
#include "ui/screen_end.h"
#include "ui/screen_hud_high.h"
#include "ui/screen_hud_low.h"
#include "ui/start_screen.h"
#include "ui/ui_manager.h"

namespace {

using Quenvo::UIManager;

class GameScreensTest : public GameTest {
 protected:
  // A tester's build: the console is there to be tapped open.
  plat::EngineConfig MakeConfig() override {
    plat::EngineConfig c = GameTest::MakeConfig();
    c.app.testerTools = true;
    return c;
  }
  UIManager& ui() { return *UIManager::Instance; }
  std::string Wallet() { return ui().hudLowScreen->totalCoinsText->text; }
};

TEST_F(GameScreensTest, TheBoardsControlsAreTheStartScreensAndTheStandInsAreGone) {
  EXPECT_EQ(engine().scene().FindNode("BoardUI"), nullptr);
  ASSERT_TRUE(ui().startScreen);
  const GameSceneHandles& h = game().handles();
  for (plat::Button* b : {h.buttonStart, h.buttonBuyLeft, h.buttonBuyStraight, h.buttonBuyRight})
    EXPECT_TRUE(b->node().IsChildOf(ui().startScreen->parentGO)) << b->node().name();
  EXPECT_EQ(game().board().buttonStart, &h.buttonStart->node());
  EXPECT_EQ(game().board().textLevel->GetComponent<plat::Label>()->text, "LEVEL 1");
  EXPECT_TRUE(ui().startScreen->IsShown());
  EXPECT_TRUE(ui().hudLowScreen->IsShown());
  EXPECT_TRUE(ui().hudHighScreen->IsShown());
  EXPECT_FALSE(ui().endScreen->IsShown());
}

TEST_F(GameScreensTest, ACycleThroughTheScreensKeepsTheWalletInStepWithTheSave) {
  LaunchWith(PastTutorial(100, {Record(0, 0, 1, EnumUnitType::Straight), Record(2, 1, 0, EnumUnitType::DiagLeft)}));
  Decide(true);
  ASSERT_TRUE(game().Start());
  EXPECT_FALSE(ui().startScreen->IsShown());
  EXPECT_FALSE(ui().hudLowScreen->IsShown());
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  const auto gains = static_cast<std::int64_t>(game().gains());
  EXPECT_TRUE(ui().endScreen->IsShown());
  EXPECT_EQ(game().coins(), 100 + gains);  // paid in as the run ends
  EXPECT_EQ(Wallet(), "100");              // and counted over at the collect
  ASSERT_TRUE(game().Collect());
  EXPECT_TRUE(ui().startScreen->IsShown());
  EXPECT_FALSE(ui().endScreen->IsShown());
  EXPECT_EQ(Wallet(), std::to_string(game().coins()));
  EXPECT_EQ(game().level(), 4);
  EXPECT_EQ(game().board().textLevel->GetComponent<plat::Label>()->text, "LEVEL 4");
}

TEST_F(GameScreensTest, APurchaseShowsTheNewBalance) {
  LaunchWith(PastTutorial(200, {Record(0, 0, 0, EnumUnitType::Straight)}));
  EXPECT_EQ(Wallet(), "200");
  ASSERT_TRUE(game().BuyStraight());
  EXPECT_EQ(game().coins(), 150);
  EXPECT_EQ(Wallet(), "150");
  EXPECT_EQ(game().handles().buttonBuyStraight->node().Find("Label")->GetComponent<plat::Label>()->text, "65");
}

TEST_F(GameScreensTest, AWalletPastSixteenMillionReadsEveryDigitAfterAPurchase) {
  // 2^24 + 101: a single-precision counter can hold neither it nor the balance after.
  LaunchWith(PastTutorial(16'777'317, {Record(0, 0, 0, EnumUnitType::Straight)}));
  EXPECT_EQ(Wallet(), "16777317");
  ASSERT_TRUE(game().BuyStraight());
  EXPECT_EQ(game().coins(), 16'777'267);
  EXPECT_EQ(Wallet(), "16777267");
}

TEST_F(GameScreensTest, TheRunsRewardIsOnDiskWhenItIsPaid) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 0, EnumUnitType::Straight)}));
  Decide(true);
  ASSERT_TRUE(game().Start());
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  ASSERT_GT(game().coins(), 0);
  std::unique_ptr<Quenvo::SaveContainer> file;
  EXPECT_EQ(OnDisk(file).progression.coins, game().coins()) << "paid but not written";
}

TEST_F(GameScreensTest, ControlsCanBePressedWhereTheyAreOnTheScreen) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 0, EnumUnitType::Straight)}));
  game().Run(1.6);  // the start screen's buttons have popped in
  // The play button is just above the middle of the screen, over the board's back row;
  // the spot that opens the console at the top.
  EXPECT_FALSE(ScreensDriver::PressAt(engine(), {0.5f, 0.02f}));  // the banner strip holds nothing
  auto* console = Quenvo::FindFirstActive<Quenvo::DebugConsole>(engine().scene());
  EXPECT_EQ(console, nullptr);
  for (int i = 0; i < 11; ++i) ScreensDriver::PressAt(engine(), {0.5f, 1.f - 75.f / 1920.f});
  console = Quenvo::FindFirstActive<Quenvo::DebugConsole>(engine().scene());
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(ScreensDriver::PressNamed(engine(), "ButtonDebugClose"));
  EXPECT_TRUE(ScreensDriver::PressAt(engine(), {0.5f, 0.5f + 125.f / 1920.f}));
  EXPECT_TRUE(game().runInProgress());
}

}  // namespace
