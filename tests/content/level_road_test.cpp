// The shipped level road, played by the bot from a first launch with only the
// coins the game pays out: every level is won within a few attempts. Release
// builds play all thirty levels for two seeds; debug builds the first two worlds.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/bot.h"
#include "gameplay/terrain/level.h"
#include "platform/core/node.h"
#include "tests/app/game_fixture.h"

namespace {

#ifdef NDEBUG
constexpr int kLevelsToWin = 30;
constexpr std::uint32_t kSeeds[] = {7, 13};
#else
constexpr int kLevelsToWin = 10;
constexpr std::uint32_t kSeeds[] = {7};
#endif
// A patient player never needs more tries than this on one level.
constexpr int kMostAttempts = 10;

class LevelRoad : public GameTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(LevelRoad, TheBotWinsEveryLevelWithinAFewAttempts) {
  Bot bot(game(), GetParam());
  std::map<int, int> attempts;
  std::map<int, std::string> names;
  for (int run = 1; game().level() <= kLevelsToWin; ++run) {
    const int level = game().level();
    names[level] = game().currentLevel()->node().name();
    ASSERT_LE(++attempts[level], kMostAttempts) << "level " << level << " (" << names[level] << ") is not won";
    const BotRunReport report = bot.PlayRun(run);
    ASSERT_TRUE(report.played) << "run " << run << " on level " << level << " (" << names[level] << ") did not end";
    if (report.won) {
      EXPECT_EQ(game().level(), level + 1);
    }
  }
  EXPECT_EQ(static_cast<int>(attempts.size()), kLevelsToWin);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelRoad, ::testing::ValuesIn(kSeeds));

}  // namespace
