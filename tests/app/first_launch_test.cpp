/*
 * Checks a launch without a prepared save: the fixture has already started the game and run one
 * frame, so the test only reads the board, the file on disk and the first lesson's screen.
 */
#include <gtest/gtest.h>

#include "gameplay/board/units_manager.h"
#include "platform/core/node.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_manager.h"
#include "tests/app/game_fixture.h"

TEST_F(GameTest, FirstLaunchShowsOneStraightUnitSavedAtOnceAndTheFirstLesson) {
  ASSERT_EQ(game().units().size(), 1u);
  EXPECT_EQ(game().units()[0], (UnitState{{0, 0, 0}, EnumUnitType::Straight, 0}));
  Quenvo::SaveManager::Flush();  // the save at once was handed to the writer
  auto onDisk = Quenvo::SaveContainer::Load(Quenvo::SaveManager::SavePath());
  ASSERT_TRUE(onDisk);
  ASSERT_EQ(onDisk->progression.unitList.size(), 1u);
  // The record holds x, z, level and type: tile (0, 0), level 0, and 1 for Straight. The unit's
  // level counts from 0, while the game's level below starts at 1.
  EXPECT_EQ(onDisk->progression.unitList[0], glm::vec4(0.f, 0.f, 0.f, 1.f));

  const UnitsManager& board = game().board();
  EXPECT_TRUE(board.blackScreen1->activeSelf());
  EXPECT_TRUE(board.tutoTapStart->activeSelf());
  EXPECT_FALSE(game().ButtonShown(EnumUnitType::DiagLeft));
  EXPECT_FALSE(game().ButtonShown(EnumUnitType::Straight));
  EXPECT_FALSE(game().ButtonShown(EnumUnitType::DiagRight));
  EXPECT_TRUE(game().StartShown());
  EXPECT_FALSE(game().inputEnabled());
  EXPECT_EQ(game().level(), 1);
  EXPECT_EQ(game().tutorialStep(), 1);
  EXPECT_NE(game().currentLevel(), nullptr);
}
