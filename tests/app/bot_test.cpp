// The bot plays twenty runs from a first launch, as
// `burrowers --headless --bot 20 --seed 1 [--bot-style simple]` does, in both styles.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/command_line.h"
#include "sdk/save/save_container.h"
#include "sdk/save/save_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

class BotTest : public testsupport::EngineTest, public ::testing::WithParamInterface<BotStyle> {};

TEST_P(BotTest, TwentyRunsFromAFirstLaunchWinSomeAndAdvanceTheSavedLevel) {
  // A temporary file stands in for the console and is deleted when closed.
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunBot(engine(), 20, 1, out, GetParam()), 0);
  // The bot leaves the position at the end of its output, so without this the loop would read
  // nothing.
  std::rewind(out);
  std::vector<std::string> lines;
  // Holds 255 characters and the terminator; a longer line would be read in pieces and upset the
  // count of 20.
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out)) lines.emplace_back(buffer);
  std::fclose(out);

  ASSERT_EQ(lines.size(), 20u);
  int wins = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int run = 0, level = 0, won = 0, units = 0;
    float completion = 0.f, gains = 0.f;
    long long coins = 0;
    // sscanf returns how many fields it converted, so 7 means the line matched through to its last
    // field.
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "run=%d level=%d won=%d completion=%f gains=%f coins=%lld units=%d", &run,
                          &level, &won, &completion, &gains, &coins, &units),
              7)
        << lines[i];
    EXPECT_EQ(run, static_cast<int>(i) + 1);
    EXPECT_GE(completion, 0.f);
    EXPECT_LE(completion, 1.f);
    EXPECT_GE(units, 1);
    wins += won;
  }
  // Asks for at least one win, not an exact count, so the same check serves both styles.
  EXPECT_GT(wins, 0);
  // Read back from the file rather than from memory, which proves the progress was really written.
  auto onDisk = Quenvo::SaveContainer::Load(Quenvo::SaveManager::SavePath());
  ASSERT_TRUE(onDisk);
  EXPECT_GT(onDisk->progression.level, 1);
  EXPECT_EQ(onDisk->progression.tutorialStep, 4);
}

TEST(BotStyleOption, PlayerByDefaultSimpleOnAskingAnythingElseRefused) {
  auto parse = [](std::vector<const char*> args, std::string& error) {
    // The program name goes in front because argv[0] is not an option; args is a copy, so the
    // caller's list is untouched.
    args.insert(args.begin(), "burrowers");
    std::string help;
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), error, help);
  };
  std::string error;
  EXPECT_EQ(parse({"--bot", "3"}, error)->botStyle, "player");
  EXPECT_EQ(parse({"--bot", "3", "--bot-style", "simple"}, error)->botStyle, "simple");
  EXPECT_FALSE(parse({"--bot", "3", "--bot-style", "greedy"}, error).has_value());
  // The message must name the option that was refused.
  EXPECT_NE(error.find("--bot-style"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Styles, BotTest, ::testing::Values(BotStyle::Simple, BotStyle::Player),
                         [](const auto& info) { return info.param == BotStyle::Simple ? "Simple" : "Player"; });

}  // namespace
