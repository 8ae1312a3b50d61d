/*
 * Walks the state machine through menu, game, win, lose and back, using the touch areas a player
 * would press. Entering a state shows or hides interface layers, and the win and lose states also
 * open a window whose button callback starts the next load. A finished load leads to the menu,
 * which writes the index of the loaded level into the stored data. Money and level index are
 * checked at the steps that change them, and also where no current level exists or the collection
 * does not hold it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/publisher/back_button_handler.h"
#include "shell/end_game_window.h"
#include "shell/game_window_directory.h"
#include "tests/shell/shell_fixture.h"

namespace {

using plat::PointerEventKind;
using shelltest::ShellTest;

class ScreenFlow : public ShellTest {
 protected:
  // Takes the player's route into the game: load a level, then press the menu's touch area. A
  // failed ASSERT here returns from this helper alone, and the calling test carries on.
  void ToInGame(int level) {
    Load(level);
    Touch("MenuTouchArea", PointerEventKind::PointerDown);
    ASSERT_EQ(Current(), S("InGame"));
  }
  // Returns the callback the window was last opened with. Calling the result stands for pressing
  // the window's button. It is a copy, so it stays valid while the call closes the window.
  std::function<void()> EndGameCallback(const char* id) {
    return window(id).Get<std::function<void()>>(EndGameWindow::END_GAME_BUTTON_CALLBACK);
  }
};

TEST_F(ScreenFlow, FinishedLoadLandsInTheMenuWithItsLayerAndLevelIndex) {
  Load(1);
  EXPECT_EQ(Current(), S("Menu"));
  EXPECT_TRUE(LayerVisible("Menu"));
  EXPECT_FALSE(LayerVisible("GameplayLayer"));
  EXPECT_TRUE(back->handlingEnabled);
  EXPECT_EQ(value("CurrentLevelIndex").Value(), 1);
}

// One touch that must not start the game: the node it lands on and the kind of event reported.
struct Tap {
  const char* id;
  PointerEventKind kind;
};

// Combines the flow fixture with the parameter interface, since the fixture is already a test
// class and TestWithParam would bring in a second test base.
class MenuTaps : public ScreenFlow, public ::testing::WithParamInterface<Tap> {};

TEST_P(MenuTaps, OtherNodesAndOtherEventKindsLeaveTheMenu) {
  Load(0);
  Touch(GetParam().id, GetParam().kind);
  EXPECT_EQ(Current(), S("Menu"));
  EXPECT_TRUE(LayerVisible("Menu"));
}

// The first three cases use the right area with a wrong event kind, the last two the right kind on
// a wrong area. Together they show that a transition needs both to match.
INSTANTIATE_TEST_SUITE_P(Cases, MenuTaps,
                         ::testing::Values(Tap{"MenuTouchArea", PointerEventKind::PointerUp},
                                           Tap{"MenuTouchArea", PointerEventKind::PointerClick},
                                           Tap{"MenuTouchArea", PointerEventKind::PointerEnter},
                                           Tap{"Elsewhere", PointerEventKind::PointerDown},
                                           Tap{"WinButton", PointerEventKind::PointerDown}));

TEST_F(ScreenFlow, MenuTapStartsTheGameAndTheMenuStopsListening) {
  ToInGame(0);
  EXPECT_FALSE(LayerVisible("Menu"));
  EXPECT_TRUE(LayerVisible("GameplayLayer"));
  Touch("MenuTouchArea", PointerEventKind::PointerDown);  // the menu has left: no effect
  EXPECT_EQ(Current(), S("InGame"));
}

TEST_F(ScreenFlow, WinPaysTheRewardRecordsTheNextIndexAndOpensTheWinWindow) {
  ToInGame(0);
  Touch("WinButton", PointerEventKind::PointerDown);
  EXPECT_EQ(Current(), S("Win"));
  EXPECT_FALSE(LayerVisible("GameplayLayer"));
  EXPECT_FALSE(LayerVisible("WalletLayer"));
  EXPECT_FALSE(back->handlingEnabled);
  // The money starts at 0 and the first level pays 100. The stored index goes from 0 to 0 + 1 at
  // the win itself, before the next level is loaded.
  EXPECT_EQ(value("MoneyAmount").Value(), 100);
  EXPECT_EQ(value("CurrentLevelIndex").Value(), 1);
  auto& win = window(GameWindowDirectory::WIN_WINDOW_ID);
  EXPECT_TRUE(win.IsOpen());
  EXPECT_EQ(win.OpenSource(), "Gameplay");
  EXPECT_EQ(win.OpenMode(), plat::WindowOpenMode::Single);
  EXPECT_EQ(win.Get<std::int32_t>(EndGameWindow::END_GAME_COINS_REWARD), 100);
  EXPECT_FALSE(window(GameWindowDirectory::LOSE_WINDOW_ID).IsOpen());
}

TEST_F(ScreenFlow, NextLevelButtonChangesLevelAndTheLoadReturnsToTheMenu) {
  ToInGame(0);
  Touch("WinButton", PointerEventKind::PointerDown);
  // The button leaves the win state at once: the window is closed and the wallet layer is back
  // while the load is still under way.
  EndGameCallback(GameWindowDirectory::WIN_WINDOW_ID)();
  EXPECT_EQ(Current(), S("Idle"));
  EXPECT_FALSE(window(GameWindowDirectory::WIN_WINDOW_ID).IsOpen());
  EXPECT_TRUE(LayerVisible("WalletLayer"));
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  EXPECT_EQ(loading->CurrentLevel(), levels().At(1));
  EXPECT_EQ(Current(), S("Menu"));
  // The win had already stored 1, and the menu now records 1 again for the level that was loaded.
  EXPECT_EQ(value("CurrentLevelIndex").Value(), 1);
}

TEST_F(ScreenFlow, WinningTheLastLevelLeadsToTheFirst) {
  // Index 2 is the last of the three levels, so the level after it is the one at index 0.
  ToInGame(2);
  Touch("WinButton", PointerEventKind::PointerDown);
  EXPECT_EQ(value("MoneyAmount").Value(), 250);
  EXPECT_EQ(value("CurrentLevelIndex").Value(), 3);  // index + 1, before the menu corrects it
  EndGameCallback(GameWindowDirectory::WIN_WINDOW_ID)();
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  EXPECT_EQ(loading->CurrentLevel(), levels().At(0));
  EXPECT_EQ(value("CurrentLevelIndex").Value(), 0);
}

TEST_F(ScreenFlow, WinWithALevelMissingFromTheCollectionStillPaysAndStoresZero) {
  auto stray = std::make_shared<GameLevelInfo>();
  stray->name = "Stray";
  // The scene name has to be one the fixture has registered a builder for. Only the level itself
  // is unknown to the collection.
  stray->sceneName = "ShellLevel";
  stray->m_coinsReward = 40;
  // A start value of 2 keeps the outcomes apart: 2 means the index was left alone, 0 that the win
  // state wrote it.
  value("CurrentLevelIndex").SetValue(2);
  Load(stray);
  EXPECT_EQ(value("CurrentLevelIndex").Value(), 2);  // the menu does not record a level it cannot find
  Touch("MenuTouchArea", PointerEventKind::PointerDown);
  Touch("WinButton", PointerEventKind::PointerDown);
  EXPECT_EQ(value("MoneyAmount").Value(), 40);
  EXPECT_EQ(value("CurrentLevelIndex").Value(), 0);
  // Nothing comes after a level the collection does not hold: the button does nothing.
  EndGameCallback(GameWindowDirectory::WIN_WINDOW_ID)();
  EXPECT_EQ(Current(), S("Win"));
  EXPECT_FALSE(loading->IsLoading());
}

TEST_F(ScreenFlow, WinWithoutACurrentLevelPaysNothingButStillOpensItsWindow) {
  value("CurrentLevelIndex").SetValue(2);
  // Enters the win state directly, without going through a load, so the loading manager has no
  // current level.
  runner->StartTransition(S("Win"));  // no level was ever loaded
  auto& win = window(GameWindowDirectory::WIN_WINDOW_ID);
  EXPECT_TRUE(win.IsOpen());
  // Checks for the key itself, because Get returns 0 both for a missing reward and for a reward of
  // 0.
  EXPECT_FALSE(win.parameters.Contains(EndGameWindow::END_GAME_COINS_REWARD));
  EXPECT_EQ(value("MoneyAmount").Value(), 0);
  // Without a current level the win state does not touch the index, unlike the case of a level the
  // collection does not hold, where it stores 0.
  EXPECT_EQ(value("CurrentLevelIndex").Value(), 2);
  EndGameCallback(GameWindowDirectory::WIN_WINDOW_ID)();  // nothing to go on from
  EXPECT_FALSE(loading->IsLoading());
}

TEST_F(ScreenFlow, LoseOpensTheLoseWindowWithoutRewardAndRetryReloadsTheLevel) {
  ToInGame(1);
  Touch("LoseButton", PointerEventKind::PointerDown);
  EXPECT_EQ(Current(), S("Lose"));
  EXPECT_FALSE(LayerVisible("WalletLayer"));
  EXPECT_FALSE(back->handlingEnabled);
  auto& lose = window(GameWindowDirectory::LOSE_WINDOW_ID);
  EXPECT_TRUE(lose.IsOpen());
  EXPECT_FALSE(lose.parameters.Contains(EndGameWindow::END_GAME_COINS_REWARD));
  EXPECT_EQ(value("MoneyAmount").Value(), 0);
  // A retry ends on the same level, so CurrentLevel cannot prove that anything was reloaded. One
  // more run of the scene builder does.
  const int builds = levelBuilds;
  EndGameCallback(GameWindowDirectory::LOSE_WINDOW_ID)();
  for (int i = 0; i < 120 && loading->IsLoading(); ++i) Frames(1);
  EXPECT_EQ(levelBuilds, builds + 1);
  EXPECT_EQ(loading->CurrentLevel(), levels().At(1));
  EXPECT_EQ(Current(), S("Menu"));
}

TEST_F(ScreenFlow, LoseCallbackWithNoCurrentLevelDoesNothing) {
  runner->StartTransition(S("Lose"));  // no level was ever loaded
  auto& lose = window(GameWindowDirectory::LOSE_WINDOW_ID);
  ASSERT_TRUE(lose.IsOpen());
  EndGameCallback(GameWindowDirectory::LOSE_WINDOW_ID)();
  EXPECT_FALSE(loading->IsLoading());
  // With no level to retry, the callback leaves both the window and the state as they are.
  EXPECT_TRUE(lose.IsOpen());
  EXPECT_EQ(Current(), S("Lose"));
}

TEST_F(ScreenFlow, LeavingAnEndGameStateClosesItsWindowFromCode) {
  ToInGame(0);
  Touch("LoseButton", PointerEventKind::PointerDown);
  auto& lose = window(GameWindowDirectory::LOSE_WINDOW_ID);
  // Both locals start with the opposite of the expected values, so the checks fail if the handler
  // is never called.
  plat::WindowCloseMode mode = plat::WindowCloseMode::UserControlled;
  bool animated = true;
  lose.OnClosed.Subscribe(&mode, [&](plat::Window&, plat::WindowCloseMode m, bool a) {
    mode = m;
    animated = a;
  });
  // The transition alone has to close the window. It reports a close that did not come from the
  // user and skips the animation.
  runner->StartTransition(S("Menu"));
  EXPECT_FALSE(lose.IsOpen());
  EXPECT_EQ(mode, plat::WindowCloseMode::NotUserControlled);
  EXPECT_FALSE(animated);
  EXPECT_TRUE(LayerVisible("WalletLayer"));
  // The handler holds references to locals of this test, while the window lives on until the
  // fixture is torn down.
  lose.OnClosed.Unsubscribe(&mode);
}

}  // namespace
