/*
 * Runs a float interpolation as a coroutine on a component and checks the values handed to its
 * callback. Each test starts the routine, moves engine time on, then reads the recorded values and
 * the flag that is set once the awaited interpolation has finished.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/node.h"
#include "platform/publisher/float_interpolation.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Host : plat::Component {
  std::vector<float> values;
  bool ended = false;
  plat::Routine Run(float from, float to, float duration, plat::InterpolationClock clock) {
    co_await plat::InterpolateFloat(from, to, duration, [this](float v) { values.push_back(v); }, clock);
    ended = true;
  }
};

class FloatInterpolation : public testsupport::EngineTest {
 protected:
  Host& host() { return scene().CreateNode("host").AddComponent<Host>(); }
};

TEST_F(FloatInterpolation, RunsLinearlyAndEndsOnTheTarget) {
  Host& h = host();
  // Starting the routine already reports the start value, so one value is present before any frame
  // has run.
  h.StartRoutine(h.Run(5.f, 0.f, 0.5f, plat::InterpolationClock::Scaled));
  ASSERT_EQ(h.values.size(), 1u);
  EXPECT_FLOAT_EQ(h.values[0], 5.f);
  Frames(15);  // 0.25 s: half way
  EXPECT_NEAR(h.values.back(), 2.5f, 1e-3f);
  EXPECT_FALSE(h.ended);
  // 0.25 s plus 0.3 s is 0.55 s, just past the 0.5 s duration.
  Run(0.3);
  EXPECT_TRUE(h.ended);
  EXPECT_FLOAT_EQ(h.values.back(), 0.f);
  for (std::size_t i = 1; i < h.values.size(); ++i) EXPECT_LE(h.values[i], h.values[i - 1]);
}

TEST_F(FloatInterpolation, GameClockHoldsWhilePausedUnscaledDoesNot) {
  Host& scaled = host();
  Host& unscaled = host();
  scaled.StartRoutine(scaled.Run(0.f, 1.f, 0.5f, plat::InterpolationClock::Scaled));
  unscaled.StartRoutine(unscaled.Run(0.f, 1.f, 0.5f, plat::InterpolationClock::Unscaled));
  plat::Time::setTimeScale(0.f);
  Run(1.0);
  EXPECT_FALSE(scaled.ended);
  EXPECT_FLOAT_EQ(scaled.values.back(), 0.f);
  EXPECT_TRUE(unscaled.ended);
  // The scaled routine made no progress during the pause, so it still needs its whole 0.5 s.
  plat::Time::setTimeScale(1.f);
  Run(0.6);
  EXPECT_TRUE(scaled.ended);
}

TEST_F(FloatInterpolation, ZeroDurationStepsStraightToTheTarget) {
  Host& h = host();
  // With no duration the start value 3 is not reported, only the target, and no frame is needed.
  h.StartRoutine(h.Run(3.f, 7.f, 0.f, plat::InterpolationClock::Scaled));
  EXPECT_TRUE(h.ended);
  EXPECT_EQ(h.values, std::vector<float>{7.f});
}

}  // namespace
