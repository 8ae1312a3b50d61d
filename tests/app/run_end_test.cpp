// When a run ends: not before one second, only with every body home, and won
// only above the level's threshold.
#include <gtest/gtest.h>

#include "gameplay/board/units_manager.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "sdk/events/game_manager.h"
#include "tests/app/game_fixture.h"

namespace {

using T = EnumUnitType;

class RunEnd : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LaunchWith(PastTutorial(0, {Record(0, 0, 0, T::Straight), Record(2, -1, 0, T::DiagRight)}));
  }
  UnitModel& Body(std::size_t i) { return *game().board().unitList[i]->_unitModel; }
};

TEST_F(RunEnd, NotBeforeOneSecondEvenWithEveryBodyHome) {
  ASSERT_TRUE(game().Start());
  Body(0)._returnedInsideZone = Body(1)._returnedInsideZone = true;
  game().Frames(59);
  EXPECT_FALSE(game().runEnded());
  game().Frames(2);
  EXPECT_TRUE(game().runEnded());
}

TEST_F(RunEnd, OnlyOnceEveryBodyIsHome) {
  int ends = 0;
  Quenvo::GameManager::OnGameEnd.Subscribe(this, [&ends](bool) { ++ends; });
  ASSERT_TRUE(game().Start());
  Body(0)._returnedInsideZone = true;
  game().Run(1.5);
  EXPECT_EQ(ends, 0) << "one body is still out";
  EXPECT_TRUE(game().RunUntilEnded(30.0));
  game().Run(2.0);  // the end screen stays up: the board keeps checking
  EXPECT_EQ(ends, 1);
  Quenvo::GameManager::OnGameEnd.Unsubscribe(this);
}

TEST_F(RunEnd, ABoardWithNoBodyToWaitForEndsTheRunOnceNotEveryFrame) {
  int ends = 0;
  Quenvo::GameManager::OnGameEnd.Subscribe(this, [&ends](bool) { ++ends; });
  ASSERT_TRUE(game().Start());
  // A board whose list holds no unit: every frame from the first second on
  // finds "every body" home.
  game().board().unitList.clear();
  game().Run(3.0);
  EXPECT_EQ(ends, 1);
  Quenvo::GameManager::OnGameEnd.Unsubscribe(this);
}

struct ThresholdCase {
  float completion, threshold;
  bool won;
};

class Threshold : public RunEnd, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(Threshold, WinsOnlyStrictlyAbove) {
  ASSERT_TRUE(game().Start());
  game().Frames(3);  // launched: one physics step later the bodies fly
  Body(0).GoBackToInitialBlock();
  Body(1).GoBackToInitialBlock();
  ::Level& level = *game().currentLevel();
  level._completionPercent = GetParam().completion;
  level.diggingPercentageToWin = GetParam().threshold;
  ASSERT_TRUE(game().RunUntilEnded(5.0));
  EXPECT_EQ(game().lastRunWon(), GetParam().won);
}

INSTANTIATE_TEST_SUITE_P(Table, Threshold,
                         ::testing::Values(ThresholdCase{0.9f, 0.9f, false}, ThresholdCase{0.9001f, 0.9f, true},
                                           ThresholdCase{0.5f, 0.5f, false}, ThresholdCase{1.f, 0.9f, true},
                                           ThresholdCase{0.f, 0.9f, false}));

}  // namespace
