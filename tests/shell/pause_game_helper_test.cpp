#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "shell/pause_game_helper.h"
#include "tests/support/engine_fixture.h"

namespace {

class PauseHelper : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PauseGameHelper::ForceUnpauseGame();
  }
  void TearDown() override {
    PauseGameHelper::ForceUnpauseGame();
    EngineTest::TearDown();
  }
};

struct Step {
  bool pause;
  int source;  // 1 or 2; 0: none
  bool pausedAfter;
};

// Sequences of requests and whether the game is paused after each.
TEST_F(PauseHelper, OnlyThePauseSourceCanResume) {
  int a = 0, b = 0;
  const void* sources[] = {nullptr, &a, &b};
  const std::vector<std::vector<Step>> sequences = {
      {{true, 1, true}, {false, 1, false}},                   // pause and resume
      {{true, 1, true}, {false, 2, true}, {false, 1, false}},  // another cannot resume
      {{true, 1, true}, {true, 2, true}, {false, 2, true}},    // another cannot take the pause over
      {{true, 1, true}, {true, 1, true}, {false, 1, false}},   // a second pause by the same source is nothing
      {{false, 1, false}, {true, 0, true}, {false, 1, true}, {false, 0, false}},  // resume while not paused; no source
  };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    PauseGameHelper::ForceUnpauseGame();
    for (std::size_t i = 0; i < sequences[s].size(); ++i) {
      const Step& step = sequences[s][i];
      PauseGameHelper::PauseGame(step.pause, sources[step.source]);
      EXPECT_EQ(PauseGameHelper::IsPaused(), step.pausedAfter) << "sequence " << s << " step " << i;
      EXPECT_EQ(plat::Time::timeScale(), step.pausedAfter ? 0.f : 1.f) << "sequence " << s << " step " << i;
    }
  }
}

TEST_F(PauseHelper, PauseStopsGameTimeAndForceUnpauseRestoresIt) {
  int a = 0;
  PauseGameHelper::PauseGame(true, &a);
  const float before = plat::Time::time();
  Run(0.5);
  EXPECT_EQ(plat::Time::time(), before);
  PauseGameHelper::ForceUnpauseGame();
  EXPECT_FALSE(PauseGameHelper::IsPaused());
  Run(0.5);
  EXPECT_NEAR(plat::Time::time(), before + 0.5f, 1e-3f);
  int b = 0;
  PauseGameHelper::PauseGame(true, &b);  // the old source is forgotten: anyone may pause now
  EXPECT_TRUE(PauseGameHelper::IsPaused());
}

}  // namespace
