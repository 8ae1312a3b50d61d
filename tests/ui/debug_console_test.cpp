// The testers' console: it opens on the eleventh press of its hidden spot and
// changes the save the way its buttons say.
#include <gtest/gtest.h>

#include <memory>

#include "sdk/save/save_container.h"
#include "tests/ui/screens_fixture.h"
#include "ui/debug_console.h"

namespace {

// The tests reach the console through its hidden spot and named buttons, or call it directly, then
// compare the save in memory, the file and the labels.
class DebugConsoleTest : public uitest::ScreensTest {
 protected:
  Quenvo::DebugConsole& console() { return *screens.debugConsole; }
  bool Open() { return console().node().activeSelf(); }
  std::unique_ptr<Quenvo::SaveContainer> OnDisk() {
    // Flush comes first so that Load reads the latest save. The result is a separate container
    // owned by the caller, and callers check it for null before use.
    Quenvo::SaveManager::Flush();
    return Quenvo::SaveContainer::Load(Quenvo::SaveManager::SavePath());
  }
};

TEST_F(DebugConsoleTest, TheEleventhPressOnTheHiddenSpotOpensIt) {
  Boot();
  // Each press must land, or the count would fall short and the console would stay closed for the
  // wrong reason.
  for (int press = 1; press <= 10; ++press) {
    ASSERT_TRUE(Press(screens.debugSpot)) << press;
    EXPECT_FALSE(Open()) << press;
  }
  ASSERT_TRUE(Press(screens.debugSpot));
  EXPECT_TRUE(Open());
  EXPECT_EQ(Text(console().levelText), "Level 1");
  EXPECT_EQ(Text(console().coinsText), "Coins 0");
  ASSERT_TRUE(PressNamed("ButtonDebugClose"));
  EXPECT_FALSE(Open());
  // The count is never reset: every later press opens it again.
  ASSERT_TRUE(Press(screens.debugSpot));
  EXPECT_TRUE(Open());
  // Ten presses, the opening one and the one after closing make 12; closing the console takes
  // nothing off the count.
  EXPECT_EQ(console().nbrOfDebugPresses, 12);
}

TEST_F(DebugConsoleTest, LevelAndCoinButtonsChangeTheSaveAndWriteItAtOnce) {
  Boot();
  // Each row holds the state after its press and builds on the row before: the level goes 1, 2, 3,
  // 2 and the coins 0, 1000, 0, 0. Reordering rows changes the expected values.
  const struct {
    const char* button;
    std::int32_t level;
    std::int64_t coins;
  } steps[] = {
      {"ButtonDebugLevelDown", 1, 0},  // level 1 stays 1, and still saves
      {"ButtonDebugLevelUp", 2, 0},
      {"ButtonDebugLevelUp", 3, 0},
      {"ButtonDebugLevelDown", 2, 0},
      {"ButtonDebugCoinsUp", 2, 1000},
      {"ButtonDebugCoinsDown", 2, 0},
      {"ButtonDebugCoinsDown", 2, 0},  // never below 0
  };
  for (int i = 0; i < 11; ++i) Press(screens.debugSpot);
  ASSERT_TRUE(Open());
  for (const auto& s : steps) {
    SCOPED_TRACE(s.button);
    ASSERT_TRUE(PressNamed(s.button));
    EXPECT_EQ(savedLevel(), s.level);
    EXPECT_EQ(wallet(), s.coins);
    // Read back after every single step, so a button that changed only memory would fail at its
    // own row.
    auto disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->progression.level, s.level);
    EXPECT_EQ(disk->progression.coins, s.coins);
    EXPECT_EQ(Text(console().levelText), "Level " + std::to_string(s.level));
    EXPECT_EQ(Text(console().coinsText), "Coins " + std::to_string(s.coins));
  }
}

TEST_F(DebugConsoleTest, AddingALargeDebtLeavesNothingAndClearingStartsAFreshSave) {
  Boot();
  wallet() = 300;
  savedLevel() = 7;
  // 300 - 5000 would be -4700; the wallet stops at 0 instead of going negative.
  console().AddCoins(-5000);
  EXPECT_EQ(wallet(), 0);
  // Called without opening the console, so the level label must be refreshed by the clearing
  // itself, not by opening.
  console().ClearSave();
  EXPECT_EQ(savedLevel(), 1);
  EXPECT_EQ(Text(console().levelText), "Level 1");
  auto disk = OnDisk();
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->progression.level, 1);
}

}  // namespace
