// The frame pacer on a driven clock: how long a sleeping loop waits, and which
// display ticks a display-driven loop runs, for targets and frame lengths that
// matter (vsync already slower than the target, a loop that falls behind, a
// display twice the target's rate, no target at all).
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/frame_pacer.h"

namespace {

TEST(FramePacer, ASleepingLoopWaitsOutTheRestOfEachFrame) {
  struct WaitCase {
    const char* what;
    int fps;
    double frameSeconds;  // from the frame's start to its end
    double wait;
  };
  const WaitCase cases[] = {
      {"a short frame waits out its period", 50, 0.005, 0.015},
      {"vsync slower than the target: no wait", 65, 1 / 60.0, 0.0},
      {"a long frame: no wait", 60, 0.1, 0.0},
      {"no target: unpaced", 0, 0.001, 0.0},
      {"a negative target: unpaced", -1, 0.001, 0.0},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(plat::FramePacer::SecondsToWait(10.0, 10.0 + c.frameSeconds, c.fps), c.wait, 1e-9);
  }
}

TEST(FramePacer, ADisplayDrivenLoopRunsOnlyTheTicksItsTargetNeeds) {
  struct TickCase {
    const char* what;
    int fps;
    double tick;  // display period, seconds
    int ran;      // frames run in 24 ticks
  };
  const TickCase cases[] = {
      {"120 Hz display, 60 target: every other tick", 60, 1 / 120.0, 12},
      {"60 Hz display, 60 target: every tick despite rounding", 60, 1 / 60.0, 24},
      {"60 Hz display, 65 target: every tick", 65, 1 / 60.0, 24},
      {"no target: every tick", -1, 1 / 120.0, 24},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.what);
    plat::FramePacer pacer;
    int ran = 0;
    for (int i = 0; i < 24; ++i) ran += pacer.Due(i * c.tick, c.fps) ? 1 : 0;
    EXPECT_EQ(ran, c.ran);
  }
}

}  // namespace
