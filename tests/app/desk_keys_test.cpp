// Keys a desk player uses to check the feedback.
#include "platform/services/haptics.h"
#include "tests/app/game_fixture.h"

namespace {

class DeskKeysTest : public GameTest {};

TEST_F(DeskKeysTest, KeyAGivesOneLightPulsePerPress) {
  auto* recorder = plat::Haptics::Recorder();
  ASSERT_NE(recorder, nullptr);
  recorder->Clear();
  engine().input().PressKeyOnce(plat::Key::A);
  game().Frames(3);
  ASSERT_EQ(recorder->totalCount(), 1u);
  EXPECT_EQ(recorder->pulses().back().pattern, plat::HapticPattern::LightImpact);
  game().Frames(5);  // one press, one pulse
  EXPECT_EQ(recorder->totalCount(), 1u);
  engine().input().PressKeyOnce(plat::Key::A);
  game().Frames(1);
  EXPECT_EQ(recorder->totalCount(), 2u);
}

}  // namespace
