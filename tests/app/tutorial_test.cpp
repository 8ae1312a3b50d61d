// The first levels' tutorial, played through the screen and the finger as a
// player would, with the save checked after each step.
#include <gtest/gtest.h>

#include "gameplay/board/units_manager.h"
#include "platform/core/node.h"
#include "tests/app/game_fixture.h"

namespace {

bool Shown(const plat::Node* n) { return n && n->activeSelf(); }

TEST_F(GameTest, LostFirstRunThenTheDiagonalThenAWinThenTheMergeLesson) {
  UnitsManager& board = game().board();
  std::unique_ptr<Quenvo::SaveContainer> file;

  // Level 1, first run: only start is offered, and it is lost.
  PlayRun(false);
  EXPECT_EQ(OnDisk(file).progression.tutorialStep, 2);
  EXPECT_EQ(game().level(), 1);
  EXPECT_TRUE(Shown(board.blackScreen2));
  EXPECT_TRUE(Shown(board.tutoTapBuyDiagRight));
  EXPECT_FALSE(Shown(board.blackScreen1));  // faded away
  EXPECT_FALSE(game().StartShown());
  EXPECT_TRUE(game().ButtonShown(EnumUnitType::DiagRight));
  EXPECT_FALSE(game().ButtonShown(EnumUnitType::DiagLeft));
  EXPECT_FALSE(game().ButtonShown(EnumUnitType::Straight));
  EXPECT_FALSE(game().inputEnabled());

  // The diagonal-right purchase lands at (1, 0, 1) and brings start back.
  saved().coins = 50;
  ASSERT_TRUE(game().BuyDiagRight());
  EXPECT_EQ(game().coins(), 0);
  EXPECT_EQ(game().units().back(), (UnitState{{1, 0, 1}, EnumUnitType::DiagRight, 0}));
  EXPECT_TRUE(game().StartShown());
  EXPECT_FALSE(game().ButtonShown(EnumUnitType::DiagRight));
  EXPECT_EQ(saved().unitList.size(), 2u);
  // The lesson's purchase is written at once, with what it cost.
  EXPECT_EQ(OnDisk(file).progression.unitList.size(), 2u);
  EXPECT_EQ(file->progression.coins, 0);
  EXPECT_EQ(file->progression.tutorialStep, 2);

  // A won run: step 3, level 2 and its set-up.
  PlayRun(true);
  EXPECT_EQ(OnDisk(file).progression.tutorialStep, 3);
  EXPECT_EQ(file->progression.level, 2);
  EXPECT_EQ(file->progression.unitList.size(), 2u);
  EXPECT_TRUE(Shown(board.blackScreen3));
  EXPECT_TRUE(Shown(board.tutoTapBuyStraight));
  EXPECT_TRUE(game().ButtonShown(EnumUnitType::Straight));
  EXPECT_FALSE(game().StartShown());
  EXPECT_FALSE(game().inputEnabled());

  // The straight purchase lands at (-1, 0, 0), gives the finger back and asks for the merge.
  saved().coins = 50;
  ASSERT_TRUE(game().BuyStraight());
  EXPECT_EQ(game().units().back(), (UnitState{{-1, 0, 0}, EnumUnitType::Straight, 0}));
  EXPECT_TRUE(game().inputEnabled());
  EXPECT_TRUE(Shown(board.tutoMerge));
  EXPECT_FALSE(game().StartShown());
  for (EnumUnitType t : {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight})
    EXPECT_FALSE(game().ButtonShown(t));
  game().Frames(40);
  EXPECT_FALSE(Shown(board.blackScreen3));

  // During the lesson only the lesson's unit can be picked up.
  game().Drag({1, 0, 1}, {2, 0, 1});
  EXPECT_EQ(game().units()[1].tile, (glm::ivec3{1, 0, 1}));
  game().Drag({-1, 0, 0}, {0, 0, 0});
  ASSERT_EQ(game().units().size(), 2u);
  EXPECT_EQ(game().units()[0], (UnitState{{0, 0, 0}, EnumUnitType::Straight, 1}));
  EXPECT_TRUE(game().StartShown());
  EXPECT_FALSE(Shown(board.tutoMerge));
  // The merge is written with the step it ends the lessons on.
  EXPECT_EQ(OnDisk(file).progression.unitList.size(), 2u);
  EXPECT_EQ(file->progression.tutorialStep, 4);
  EXPECT_EQ(game().board().step, 3);  // the run's end moves the step in play on

  // The next game end records step 4: the tutorial is over. A lost run replays
  // level 2 as an ordinary level, with every button and the finger.
  PlayRun(false);
  EXPECT_EQ(OnDisk(file).progression.tutorialStep, 4);
  EXPECT_EQ(game().level(), 2);
  EXPECT_TRUE(game().StartShown());
  for (EnumUnitType t : {EnumUnitType::DiagLeft, EnumUnitType::Straight, EnumUnitType::DiagRight})
    EXPECT_TRUE(game().ButtonShown(t));
  EXPECT_TRUE(game().inputEnabled());
  EXPECT_FALSE(Shown(board.blackScreen3));

  // From now on every release rewrites the saved list.
  game().Drag({1, 0, 1}, {2, 0, -1});
  EXPECT_EQ(OnDisk(file).progression.unitList.size(), 2u);
  EXPECT_EQ(file->progression.unitList[1], Record(2, -1, 0, EnumUnitType::DiagRight));
}

TEST_F(GameTest, AWonFirstRunReachesLevelTwoWithTheFirstPurchaseStillToMake) {
  UnitsManager& board = game().board();
  PlayRun(true);
  EXPECT_EQ(game().level(), 2);
  EXPECT_EQ(game().tutorialStep(), 2);
  EXPECT_FALSE(game().StartShown());

  saved().coins = 50;
  ASSERT_TRUE(game().BuyStraight());
  EXPECT_EQ(game().units().back(), (UnitState{{1, 0, 1}, EnumUnitType::Straight, 0}));
  EXPECT_TRUE(game().StartShown());
  EXPECT_TRUE(Shown(board.blackScreen3));
  EXPECT_TRUE(Shown(board.tutoTapBuyStraight));
  EXPECT_FALSE(game().inputEnabled());

  // Won again: the merge lesson was skipped, and the next level closes it instead
  // of holding every button back for a merge that may have no partner.
  PlayRun(true);
  EXPECT_EQ(game().level(), 3);
  EXPECT_EQ(board.step, 4);
  EXPECT_TRUE(game().inputEnabled());
  EXPECT_TRUE(game().StartShown());
  EXPECT_FALSE(Shown(board.blackScreen3));
  EXPECT_FALSE(Shown(board.tutoTapBuyStraight));
  saved().coins = 50;
  ASSERT_TRUE(game().BuyDiagLeft());
  EXPECT_EQ(game().units().back(), (UnitState{{-2, 0, -1}, EnumUnitType::DiagLeft, 0}));
}

TEST_F(GameTest, ARelaunchAtLevelTwoAfterTheTutorialCanStart) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 1, EnumUnitType::Straight)}, 2));
  EXPECT_TRUE(game().StartShown());
  EXPECT_TRUE(game().inputEnabled());
  EXPECT_FALSE(game().board().blackScreen3->activeSelf());
}

}  // namespace
