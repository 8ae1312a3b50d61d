// Past the shipped road the game serves generated levels, each proved by a
// headless run with the player's board before it is played: the level that
// follows a win is made while the run is played, and every level served was
// won in its check, with the threshold and the pay the game then plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/bot.h"
#include "app/level_preparer.h"
#include "app/level_proof.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "platform/core/node.h"
#include "platform/core/app_info.h"
#include "sdk/levels/level_manager.h"
#include "sdk/levels/level_settings.h"
#include "tests/app/game_fixture.h"

namespace {

class GeneratedRoad : public GameTest {
 protected:
  LevelPreparer& preparer() {
    auto* p = dynamic_cast<LevelPreparer*>(game().handles().levelManager->generatedLevels.get());
    EXPECT_NE(p, nullptr);
    return *p;
  }
  const Quenvo::LevelSettings& settings() { return *game().handles().levelManager->levelSettings; }

  // What the level being played must hold: the proof's threshold, its pay grown for the level.
  void ExpectPlayedAsProved(const LevelPreparer::Served& served) {
    const ::Level* level = game().currentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->node().name(), LevelGenerator::TemplateName(served.level));
    EXPECT_EQ(level->diggingPercentageToWin, served.proof.level.diggingPercentageToWin);
    EXPECT_FLOAT_EQ(level->gainPerBlock, served.proof.level.gainPerBlock * settings().PayFactor(served.level));
    EXPECT_GT(settings().PayFactor(served.level), 1.f);
  }
};

// Three of each type at shown level 3, as a player reaching the end of the road may hold.
std::vector<glm::vec4> MidGameBoard() {
  std::vector<glm::vec4> units;
  for (int type = 0; type < 3; ++type)
    for (int i = 0; i < 3; ++i) units.emplace_back(static_cast<float>(type * 2 - 2), static_cast<float>(i - 1), 2.f,
                                                   static_cast<float>(type));
  return units;
}

TEST_F(GeneratedRoad, EveryLevelPastTheShippedOnesIsProvedAheadAndWonInItsCheck) {
  ASSERT_EQ(settings().generatedFromLevel, 31);
  LaunchWith(PastTutorial(0, MidGameBoard(), 30));
  EXPECT_TRUE(preparer().served().empty());  // level 30 ships
  Bot bot(game(), 3);
  // Level 30 won whatever is dug: its run starts the making of level 31.
  PlayRun(true);
  ASSERT_EQ(game().level(), 31);
  ASSERT_EQ(preparer().served().size(), 1u);
  const LevelPreparer::Served first = preparer().served()[0];
  EXPECT_EQ(first.level, 31);
  EXPECT_TRUE(first.preparedAhead);
  EXPECT_TRUE(first.proof.won);
  for (float dug : first.proof.dug) EXPECT_GT(dug, first.proof.level.diggingPercentageToWin);
  ExpectPlayedAsProved(first);

  // The bot plays the generated level as a player would; a loss serves the same level again.
  for (int run = 1; run <= 4 && game().level() == 31; ++run) ASSERT_TRUE(bot.PlayRun(run).played);
  EXPECT_EQ(game().level(), 32) << "a proved level is won by the board it was proved with";
  for (const LevelPreparer::Served& s : preparer().served()) {
    EXPECT_TRUE(s.proof.won) << s.level;
    EXPECT_TRUE(s.preparedAhead) << s.level;
  }
  ExpectPlayedAsProved(preparer().served().back());

  // After a relaunch nothing was prepared: the level is proved as the scene loads.
  game().Restart();
  game().Frames(1);
  ASSERT_EQ(preparer().served().size(), 1u);
  EXPECT_FALSE(preparer().served()[0].preparedAhead);
  EXPECT_TRUE(preparer().served()[0].proof.won);
  EXPECT_EQ(preparer().served()[0].level, 32);
  ExpectPlayedAsProved(preparer().served()[0]);
}

TEST_F(GeneratedRoad, AStoneOfAGeneratedLevelPaysItsGainGrownForTheLevel) {
  LaunchWith(PastTutorial(0, MidGameBoard(), 34));  // a bonus, rich in stones
  const LevelPreparer::Served& served = preparer().served().back();
  ASSERT_FALSE(served.proof.level.gemstones.empty());
  const auto stones = game().currentLevel()->node().GetComponentsInChildren<::GemStone>();
  ASSERT_EQ(stones.size(), served.proof.level.gemstones.size());
  EXPECT_FLOAT_EQ(stones[0]->gain, served.proof.level.gemstones[0].gain * settings().PayFactor(34));
  // Built with the game's look, as the shipped levels are: each stone carries its hardness tag.
  for (const ::GemStone* stone : stones) EXPECT_NE(stone->node().FindDeep("HardnessTag"), nullptr);
}

// With no temporary folder to keep its save in (here the temporary folder is a
// plain file), a proof gives up on the level instead of throwing out of the
// worker and ending the game.
TEST(LevelProof, NoTemporaryFolderLeavesTheLevelUnprovedAndTheGameRunning) {
  const std::string notAFolder = testing::TempDir() + "burrowers-tmp-is-a-file";
  std::FILE* f = std::fopen(notAFolder.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string keepTmp = oldTmp ? oldTmp : "";
  setenv("TMPDIR", notAFolder.c_str(), 1);
  float share = 0.f;
  EXPECT_NO_THROW(share = LevelProver::Dig(LevelGenerator::Generate(GeneratedLevelKind{}, 0), 31,
                                           Quenvo::SaveContainer{}, 1, "assets", nullptr));
  if (oldTmp) setenv("TMPDIR", keepTmp.c_str(), 1); else unsetenv("TMPDIR");
  std::remove(notAFolder.c_str());
  EXPECT_LT(share, 0.f);
}

// A proving run is stopped by the work it has done, never by the clock, so a
// level comes out the same on a busy machine as on a quiet one: the same run
// is kept or dropped alike, exactly at its budget.
TEST(LevelProof, ARunIsKeptOrDroppedByTheWorkItTookNotByTheClock) {
  const auto settings = std::make_shared<const Quenvo::LevelSettings>(
      Quenvo::LevelSettings::Load(plat::JoinPath(BURROWERS_ASSETS_DIR, "settings/level_settings.json")));
  const LevelPreparer road(BURROWERS_ASSETS_DIR, settings);
  std::int32_t number = 31;  // the first generated level with gates and enemies: the heaviest physics
  while (LevelGenerator::Generate(road.KindOf(number), 0).gates.empty()) ++number;
  const LevelDescription level = LevelGenerator::Generate(road.KindOf(number), 0);
  Quenvo::SaveContainer board;
  board.progression.unitList = MidGameBoard();

  std::int64_t spent = 0;
  const float share = LevelProver::Dig(level, number, board, 1, BURROWERS_ASSETS_DIR, nullptr,
                                       LevelProver::kMostBodyFrames, &spent);
  ASSERT_GE(share, 0.f);
  EXPECT_GT(spent, 0);
  EXPECT_LT(spent, LevelProver::kMostBodyFrames / 4) << "today's levels stand well inside the budget";
  std::int64_t again = 0;
  EXPECT_EQ(LevelProver::Dig(level, number, board, 1, BURROWERS_ASSETS_DIR, nullptr, spent, &again), share);
  EXPECT_EQ(again, spent);
  EXPECT_LT(LevelProver::Dig(level, number, board, 1, BURROWERS_ASSETS_DIR, nullptr, spent - 1, &again), 0.f);

  // In a whole proof a candidate over its budget gives way to the plainest one.
  const LevelProof proof = LevelProver::Prove(road.KindOf(number), board, BURROWERS_ASSETS_DIR, nullptr, spent - 1);
  EXPECT_EQ(proof.candidate, LevelGenerator::kCandidates - 1);
  EXPECT_TRUE(proof.level.enemies.empty());
}

}  // namespace
