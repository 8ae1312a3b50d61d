// Dragging and merging with the finger: the partner's outline, the level cap,
// the nearest free tile, the previous-target rule, and the saved list.
#include <gtest/gtest.h>

#include "gameplay/board/units_manager.h"
#include "gameplay/units/unit.h"
#include "tests/app/game_fixture.h"

namespace {

using T = EnumUnitType;

class Dragging : public GameTest {
 protected:
  void Pick(glm::ivec3 tile) {
    game().TouchDown(game().PickPoint(tile));
    game().Frames(2);
  }
  void FingerOver(glm::ivec3 tile) { FingerAt(glm::vec3(tile)); }
  void FingerAt(glm::vec3 world) {
    game().TouchMove(game().ScreenPoint(world));
    game().Frames(15);
  }
  void Lift() {
    game().TouchUp();
    game().Frames(3);
  }
  bool Highlighted(std::size_t i) { return game().board().unitList[i]->IsHighlighted(); }
};

TEST_F(Dragging, TheOutlineMovesFromPartnerToPartnerAndOnlyTheLastOneMerges) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 2, T::Straight), Record(1, 0, 2, T::Straight), Record(2, 0, 2, T::Straight)}));
  Pick({0, 0, 0});
  FingerOver({1, 0, 0});
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(2));
  FingerOver({2, 0, 0});
  EXPECT_FALSE(Highlighted(1));
  EXPECT_TRUE(Highlighted(2));
  Lift();

  ASSERT_EQ(game().units().size(), 2u);
  EXPECT_EQ(game().units()[0], (UnitState{{1, 0, 0}, T::Straight, 2}));
  EXPECT_EQ(game().units()[1], (UnitState{{2, 0, 0}, T::Straight, 3}));
  EXPECT_EQ(game().board().unitList[1]->_damage, 8);
  EXPECT_EQ(Unit::LevelLabel(game().units()[1].level), "Lv 4");
  std::unique_ptr<Quenvo::SaveContainer> file;
  ASSERT_EQ(OnDisk(file).progression.unitList.size(), 2u);  // written on release once the tutorial is over
  EXPECT_EQ(file->progression.unitList[1], Record(2, 0, 3, T::Straight));
}

struct BlockedCase {
  const char* name;
  int draggedLevel;
  glm::vec4 standing;  // the unit on the tile under the finger
};

class BlockedTile : public Dragging, public ::testing::WithParamInterface<BlockedCase> {};

// The finger beyond the board's corner is held on tile (3, 0, -1); its free
// neighbours (2, 0, -1) and (3, 0, 0) are equally near, and the smaller x wins.
TEST_P(BlockedTile, SendsTheDraggedUnitToTheNearestFreeTile) {
  LaunchWith(PastTutorial(0, {Record(0, 0, GetParam().draggedLevel, T::Straight), GetParam().standing}));
  Pick({0, 0, 0});
  FingerAt({3.8f, 0.f, -1.8f});
  EXPECT_FALSE(Highlighted(1));
  Lift();
  ASSERT_EQ(game().units().size(), 2u);
  EXPECT_EQ(game().units()[0].tile, (glm::ivec3{2, 0, -1}));
  EXPECT_EQ(game().units()[0].level, GetParam().draggedLevel);
  EXPECT_EQ(game().units()[1].tile, (glm::ivec3{3, 0, -1}));
}

INSTANTIATE_TEST_SUITE_P(Table, BlockedTile,
                         ::testing::Values(BlockedCase{"AtTheLevelCap", 6, Record(3, -1, 6, T::Straight)},
                                           BlockedCase{"AnotherType", 2, Record(3, -1, 2, T::DiagLeft)},
                                           BlockedCase{"AnotherLevel", 2, Record(3, -1, 3, T::Straight)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dragging, ANewDragOverTheLastTargetTileWaitsForTheFingerToChangeTile) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 0, T::Straight), Record(-2, -1, 0, T::DiagLeft)}));
  game().Drag({0, 0, 0}, {2, 0, 0});
  Unit& moved = *game().board().unitList[0];
  ASSERT_EQ(game().units()[0].tile, (glm::ivec3{2, 0, 0}));

  // Picked again where the last drag left it: the finger over that tile does nothing.
  Pick({2, 0, 0});
  FingerOver({2, 0, 0});
  EXPECT_FALSE(moved.isMoving);
  EXPECT_FALSE(game().board()._tileHighlight->activeSelf());
  FingerOver({-1, 0, 1});
  EXPECT_TRUE(moved.isMoving);
  Lift();
  EXPECT_EQ(game().units()[0].tile, (glm::ivec3{-1, 0, 1}));

  // Any other tile under the finger sends the unit there at once, its own included.
  Pick({-2, 0, -1});
  FingerOver({-2, 0, -1});
  EXPECT_TRUE(game().board().unitList[1]->isMoving);
  EXPECT_TRUE(game().board()._tileHighlight->activeSelf());
  Lift();
}

TEST_F(Dragging, ARestartShowsTheBoardAsLastSaved) {
  LaunchWith(PastTutorial(200, {Record(0, 0, 1, T::Straight)}));
  game().BuyDiagRight();
  game().BuyDiagRight();
  game().Drag({-2, 0, 0}, {0, 0, 1});
  game().Drag({-2, 0, -1}, {0, 0, 1});  // merges into the first diagonal
  const std::vector<UnitState> before = game().units();
  ASSERT_EQ(before.size(), 2u);
  game().Restart();
  game().Frames(1);
  EXPECT_EQ(game().units(), before);
  EXPECT_EQ(game().coins(), 200 - 50 - 65);
}

TEST_F(GameTest, TheLessonsPurchaseAndMergeAreSavedSoARestartKeepsThem) {
  PlayRun(false);
  saved().coins = 50;
  game().BuyDiagRight();
  PlayRun(false);  // step 3, level 1 again: the diagonal button once more
  saved().coins = 65;
  ASSERT_TRUE(game().BuyDiagRight());  // the lesson's unit, at (-1, 0, 0)
  game().Drag({-1, 0, 0}, {1, 0, 1});
  ASSERT_EQ(game().units()[1], (UnitState{{1, 0, 1}, T::DiagRight, 1}));
  // The app is killed: the purchase and the merge reached the file with the
  // step the merge ends the lessons on, so the board and the wallet stay.
  game().Restart();
  game().Frames(1);
  EXPECT_EQ(game().units(), (std::vector<UnitState>{{{0, 0, 0}, T::Straight, 0}, {{1, 0, 1}, T::DiagRight, 1}}));
  EXPECT_EQ(game().coins(), 0);
  EXPECT_EQ(game().tutorialStep(), 4);
  EXPECT_TRUE(game().StartShown());
  EXPECT_TRUE(game().inputEnabled());
}

}  // namespace
