/*
 * Follows the shop state in and out. The shop button enters the state and opens the window;
 * closing the window returns to the menu, and leaving the state closes the window. Since each side
 * can trigger the other, the tests check that a close caused by leaving does not pull the machine
 * back to the menu.
 */
#include <gtest/gtest.h>

#include "shell/game_window_directory.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Begins in the menu of the first level, with a controller present to handle the shop button.
class ShopState : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Load(0);
  }
  shelltest::RecordingWindow& shop() { return window(GameWindowDirectory::SHOP_WINDOW_ID); }
};

TEST_F(ShopState, ShopButtonEntersTheShopStateWithItsWindow) {
  ui->ShopButtonClicked();
  EXPECT_EQ(Current(), S("Shop"));
  EXPECT_TRUE(shop().IsOpen());
  EXPECT_EQ(shop().OpenSource(), "MainMenu");
  EXPECT_EQ(shop().OpenMode(), plat::WindowOpenMode::Overlay);
  EXPECT_EQ(windows->TopStackedWindow(), nullptr);  // not on the window stack
  EXPECT_FALSE(LayerVisible("Menu"));
}

TEST_F(ShopState, PlayerClosingTheShopReturnsToTheMenu) {
  // Both close modes lead back to the menu. The second pass starts from the menu the first one
  // returned to, so it also shows that the shop can be entered again.
  for (auto mode : {plat::WindowCloseMode::UserControlled, plat::WindowCloseMode::NotUserControlled}) {
    ui->ShopButtonClicked();
    shop().Close(mode, true);
    EXPECT_EQ(Current(), S("Menu"));
    EXPECT_TRUE(LayerVisible("Menu"));
  }
}

TEST_F(ShopState, LeavingTheShopStateFromElsewhereClosesTheWindowAndGoesWhereAsked) {
  ui->ShopButtonClicked();
  // Starts as the opposite of the expected mode, so the check fails if no close is reported.
  plat::WindowCloseMode mode = plat::WindowCloseMode::UserControlled;
  shop().OnClosed.Subscribe(&mode, [&](plat::Window&, plat::WindowCloseMode m, bool) { mode = m; });
  runner->StartTransition(S("InGame"));
  EXPECT_FALSE(shop().IsOpen());
  EXPECT_EQ(mode, plat::WindowCloseMode::NotUserControlled);
  EXPECT_EQ(Current(), S("InGame"));  // the code's own close does not send the machine back to the menu
  shop().OnClosed.Unsubscribe(&mode);
  shop().Open("again", false, false);  // a later close of the same window no longer concerns the shop state
  shop().Close(plat::WindowCloseMode::UserControlled, false);
  EXPECT_EQ(Current(), S("InGame"));
}

TEST_F(ShopState, LevelChangeFromTheShopEndsInTheIdleStateThenTheMenu) {
  ui->ShopButtonClicked();
  controller()->ChangeLevel(levels().At(2));
  EXPECT_FALSE(shop().IsOpen());
  // The shop window was closed along the way, yet the machine stands in Idle and not in the menu:
  // the level change decides where it goes. The menu follows when the load ends.
  EXPECT_EQ(Current(), S("Idle"));
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  EXPECT_EQ(Current(), S("Menu"));
  EXPECT_EQ(value("CurrentLevelIndex").Value(), 2);
}

}  // namespace
