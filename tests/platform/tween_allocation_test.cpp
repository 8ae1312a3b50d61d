// Counts heap allocations through a replaced global operator new, so a test can
// prove that stepping warm tweens allocates nothing. The replacement only counts
// and forwards to malloc, so every other test in this program is unaffected.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/platform/tween_test_helpers.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements pair malloc with free on purpose; once inlined, the compiler
// cannot see that and would flag every delete as mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// The no-throw forms too (temporary buffers use them), or their blocks would reach a foreign delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using plat::Ease;
using plat::LoopType;
using plat::Tweens;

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
  Tweens::FloatTo(0.f, 1.f, 0.5f, [&](float v) { sink = v; }, nodes[7]).SetLoops(-1);
  Tweens::DelayedCall(0.4f, [&] { sink += 1.f; }, true);  // completes while counting
  Tweens::Move(*nodes[7], {0, 0, 10}, 3.f).SetSpeedBased().SetDelay(0.2f);  // starts while counting
  Frames(3);  // warm: every slot made, every tween started or waiting

  auto* module = engine().FindModule<plat::TweenModule>();
  ASSERT_NE(module, nullptr) << "the first tween adds the module";
  const std::size_t slots = module->slotCount();
  const long before = g_allocations.load();
  for (int f = 0; f < 60; ++f) module->StepTweens(engine().time());
  const long during = g_allocations.load() - before;
  EXPECT_EQ(during, 0) << "heap allocations while stepping warm tweens";
  EXPECT_EQ(module->slotCount(), slots);
  EXPECT_EQ(Tweens::ActiveCount(), 10);
}

}  // namespace
