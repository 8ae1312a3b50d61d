// Stepping warm tweens allocates nothing.
#include <gtest/gtest.h>

#include "tests/platform/tween_test_helpers.h"
#include "tests/support/allocation_counter.h"

namespace {

using plat::Ease;
using plat::LoopType;
using plat::Tweens;

// The fixture supplies a running engine and scene; the first tween made in the test body adds the
// tween module to that engine.
class TweenAllocation : public testsupport::EngineTest {};

TEST_F(TweenAllocation, SteppingWarmTweensAllocatesNothing) {
  std::vector<plat::Node*> nodes;
  for (int i = 0; i < 8; ++i) nodes.push_back(&scene().CreateNode("n" + std::to_string(i)));
  const plat::AnimationCurve curve = plat::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float sink = 0.f;
  glm::vec4 colour{0.f};
  // Every kind, long enough to outlast the measurement, some looping, one set to finish inside it.
  Tweens::Move(*nodes[0], {5, 0, 0}, 10.f).SetEase(Ease::OutBack);
  Tweens::LocalMoveY(*nodes[1], 3.f, 10.f).SetLoops(-1, LoopType::Yoyo);
  Tweens::Scale(*nodes[2], 2.f, 10.f).SetEase(curve);
  Tweens::Rotate(*nodes[3], {0, 90, 0}, 10.f);
  Tweens::LocalRotate(*nodes[3], {0, 720, 0}, 10.f, plat::RotateMode::FastBeyond360);
  Tweens::Jump(*nodes[4], {1, 0, 1}, 1.f, 3, 10.f);
  Tweens::PunchScale(*nodes[5], glm::vec3(0.3f), 10.f);
  Tweens::ColorTo(*nodes[6], [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1.f), 10.f);
  // Restarts every 0.5 s, so the wrap from one play to the next also happens while counting.
  Tweens::FloatTo(0.f, 1.f, 0.5f, [&](float v) { sink = v; }, nodes[7]).SetLoops(-1);
  Tweens::DelayedCall(0.4f, [&] { sink += 1.f; }, true);  // completes while counting
  Tweens::Move(*nodes[7], {0, 0, 10}, 3.f).SetSpeedBased().SetDelay(0.2f);  // starts while counting
  Frames(3);  // warm: every slot made, every tween started or waiting

  auto* module = engine().FindModule<plat::TweenModule>();
  ASSERT_NE(module, nullptr) << "the first tween adds the module";
  const std::size_t slots = module->slotCount();
  std::size_t during = 0;
  {
    testsupport::AllocationCounter counter;
    // Steps the module directly instead of through Frames, so the count covers the tween step and
    // not the rest of an engine frame. Three warm frames and sixty steps reach about 1.05 s, past
    // the 0.4 s call and the 0.2 s delay.
    for (int f = 0; f < 60; ++f) module->StepTweens(engine().time());
    // Read inside the scope and checked after it, so what the test macros allocate stays out of
    // the number.
    during = counter.count();
  }
  EXPECT_EQ(during, 0u) << "heap allocations while stepping warm tweens";
  EXPECT_EQ(module->slotCount(), slots);
  // Eleven tweens were made; the 0.4 s call ends around step 24 and the others loop or last
  // longer, which leaves ten.
  EXPECT_EQ(Tweens::ActiveCount(), 10);
}

}  // namespace
