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
#include "sdk/levels/level_manager.h"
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

}  // namespace
