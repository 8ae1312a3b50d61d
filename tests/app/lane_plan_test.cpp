// Where the player bot puts its units: on the tiles whose lanes dig the most
// ground nobody else digs, through the real drags.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/bot.h"
#include "app/lane_plan.h"
#include "tests/app/game_fixture.h"

namespace {

// A strip of ground one cell wide along world x = `x`, from z 2 to 12.
void Column(LaneGround& g, float x) {
  for (float z = 2.25f; z < 12.f; z += 0.5f) g.undug.push_back({x, z});
}

LaneGround Pit() {
  LaneGround g;
  g.walls = {{{-3.25f, 7.f}, {0.25f, 5.5f}}, {{4.25f, 7.f}, {0.25f, 5.5f}}, {{0.5f, 12.25f}, {4.f, 0.25f}}};
  return g;
}

UnitState Straight(int x, int z, int level = 0) { return {{x, 0, z}, EnumUnitType::Straight, level}; }

TEST(LanePlan, AStraightUnitGoesWhereTheGroundIs) {
  LaneGround g = Pit();
  Column(g, 2.f);
  const auto plan = LanePlan::Arrange(g, {Straight(0, 0)});
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].x, 2);
  // Its lane digs the whole column, there and back.
  EXPECT_EQ(LanePlan::Trace(g, plan[0], EnumUnitType::Straight, 0).size(), g.undug.size());
}

TEST(LanePlan, TwoUnitsShareNoLaneAndTheStrongerChoosesFirst) {
  LaneGround g = Pit();
  Column(g, -2.f);
  Column(g, -2.f);  // twice the ground in this column: the better lane
  Column(g, 3.f);
  const auto plan = LanePlan::Arrange(g, {Straight(0, 0, 0), Straight(1, 0, 3)});
  EXPECT_EQ(plan[1].x, -2);  // the level-4 unit takes the richer column
  EXPECT_EQ(plan[0].x, 3);
}

TEST(LanePlan, AStoneTooHardTurnsTheLaneBack) {
  LaneGround g = Pit();
  Column(g, 0.f);
  g.stones.push_back({{0.f, 3.f}, 5});
  EXPECT_LT(LanePlan::Trace(g, {0, 0, 0}, EnumUnitType::Straight, 0).size(), 3u);
  EXPECT_EQ(LanePlan::Trace(g, {0, 0, 0}, EnumUnitType::Straight, 4).size(), g.undug.size());
}

TEST(LanePlan, AUnitKeepsItsTileWhenNoOtherDigsMore) {
  LaneGround g = Pit();
  for (float x = -2.75f; x < 4.f; x += 0.5f) Column(g, x);
  const auto plan = LanePlan::Arrange(g, {Straight(1, 1)});
  EXPECT_EQ(plan[0], glm::ivec3(1, 0, 1));
}

class Arranging : public GameTest {};

TEST_F(Arranging, TheBotDragsItsUnitsToThePlanAndTheBoardIsSaved) {
  // Three units side by side on the left of level 16's wide slab.
  LaunchWith(PastTutorial(0, {{-2, -1, 1, 1}, {-2, 0, 1, 1}, {-2, 1, 1, 1}}, 16));
  game().Frames(30);
  const std::vector<UnitState> before = game().units();
  const auto plan = LanePlan::Arrange(LaneGround::FromScene(game()), before);
  ASSERT_NE(std::vector<glm::ivec3>({before[0].tile, before[1].tile, before[2].tile}), plan);
  EXPECT_GT(Bot::Arrange(game()), 0);
  const std::vector<UnitState> after = game().units();
  ASSERT_EQ(after.size(), 3u);
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].tile, plan[i]) << i;
  // Three straight lanes in three different columns.
  EXPECT_NE(after[0].tile.x, after[1].tile.x);
  EXPECT_NE(after[1].tile.x, after[2].tile.x);
  EXPECT_NE(after[0].tile.x, after[2].tile.x);
  const auto saved = game().savedUnits();
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(static_cast<int>(saved[i].x), after[i].tile.x);
  // Arranged already: a second pass moves nothing.
  EXPECT_EQ(Bot::Arrange(game()), 0);
}

}  // namespace
