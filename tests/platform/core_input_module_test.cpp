#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

class InputBetweenFrames : public testsupport::EngineTest {};

// What the game sees of the touch list and keys, frame by frame.
struct Recorder : plat::Component {
  std::vector<plat::TouchPhase> phases;
  std::vector<bool> keyDown;
  void Update() override {
    const auto& touches = plat::Engine::Current().input().touches();
    phases.push_back(touches.empty() ? plat::TouchPhase::Canceled : touches[0].phase);
    keyDown.push_back(plat::Engine::Current().input().GetKey(plat::Key::Space));
  }
};

TEST_F(InputBetweenFrames, FingerFedBetweenFramesIsSeenAsGivenThenAges) {
  auto& rec = scene().CreateNode("r").AddComponent<Recorder>();
  Frames(1);
  rec.phases.clear();
  engine().input().FingerDown(0, {10, 10});
  Frames(2);
  engine().input().FingerUp(0, {10, 10});
  Frames(2);
  using P = plat::TouchPhase;
  // The last entry is "no touch", recorded as Canceled by the recorder.
  EXPECT_EQ(rec.phases, (std::vector<P>{P::Began, P::Stationary, P::Ended, P::Canceled}));
}

TEST_F(InputBetweenFrames, KeyPressedOnceBetweenFramesIsDownForExactlyOneFrame) {
  auto& rec = scene().CreateNode("r").AddComponent<Recorder>();
  Frames(1);
  rec.keyDown.clear();
  engine().input().PressKeyOnce(plat::Key::Space);
  Frames(3);
  EXPECT_EQ(rec.keyDown, (std::vector<bool>{true, false, false}));
}

// A module that adds another module while the engine walks its list, as
// services created on first use do.
struct Spawner : plat::EngineModule {
  int polls = 0;
  void PollInput(plat::Input&) override {
    if (++polls <= 20) plat::Engine::Current().AddModule<plat::EngineModule>();
  }
};

TEST_F(InputBetweenFrames, ModulesAddedDuringTheFrameWalkAreSafe) {
  auto& spawner = engine().AddModule<Spawner>();
  Frames(3);
  EXPECT_EQ(spawner.polls, 3);
}

struct Nested : plat::Component {
  int childSteps = 0;
  plat::Routine Child() {
    for (;;) {
      ++childSteps;
      co_await plat::NextFrame();
    }
  }
  plat::Routine Parent() { co_await Child(); }
  plat::Routine Ticker() {
    for (;;) co_await plat::NextFrame();
  }
};

TEST_F(InputBetweenFrames, StoppingAParentStopsItsChildAndLeavesOthersRunning) {
  auto& a = scene().CreateNode("a").AddComponent<Nested>();
  auto& b = scene().CreateNode("b").AddComponent<Nested>();
  auto parent = a.StartRoutine(a.Parent());
  b.StartRoutine(b.Ticker());
  Frames(2);
  const int steps = a.childSteps;
  a.StopRoutine(parent);
  Frames(2);
  EXPECT_EQ(a.childSteps, steps);
  EXPECT_EQ(engine().routines().count(), 1u);  // b's ticker
  b.StopAllRoutines();
  a.StopAllRoutines();  // nothing left to stop: must not disturb later passes
  b.StartRoutine(b.Ticker());
  Frames(3);
  EXPECT_EQ(engine().routines().count(), 1u);
}

}  // namespace
