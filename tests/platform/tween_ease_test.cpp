/*
 * Checks the ease functions first as plain maths and then through a running tween. The pure tests
 * call EaseValue for the fixed ends, for known points inside the range and for the optional
 * overshoot, amplitude and period. The last test lets two float tweens run in an engine and reads
 * the eased values their setters receive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/ease.h"
#include "tests/platform/tween_test_helpers.h"

namespace {

using plat::Ease;
using plat::EaseValue;

// Written out by hand, so a new ease is covered by the end checks when it is added here.
constexpr Ease kAllEases[] = {Ease::Linear,     Ease::InSine,    Ease::OutSine,   Ease::InOutSine,  Ease::InQuad,
                              Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,
                              Ease::OutBack,    Ease::InBack,    Ease::InOutBack, Ease::OutElastic, Ease::InElastic,
                              Ease::OutBounce};

TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(static_cast<int>(e));
    // Equality is exact on purpose: a sine or power formula can miss 0 or 1 by a rounding error,
    // and a tween would then stop just beside its target.
    EXPECT_EQ(EaseValue(e, 0.f), 0.f);
    EXPECT_EQ(EaseValue(e, 1.f), 1.f);
    // Outside 0..1 (a late frame, a broken time) the ease holds its ends instead of extrapolating.
    EXPECT_EQ(EaseValue(e, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(e, 1.5f), 1.f);
    // NaN compares false with everything, so it can slip through a clamp made of ordinary
    // comparisons; the rule is that it counts as the start.
    EXPECT_EQ(EaseValue(e, std::nanf("")), 0.f);
  }
}

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownValues) {
  // The in-out eases are sampled in both halves where the formula changes: in-out quad gives 2 *
  // 0.0625 = 0.125 at 0.25 and 1 - 0.125 = 0.875 at 0.75. The out-bounce times 0.2, 0.5 and 0.9
  // fall into three different bounces.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},         {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InBack, 0.5f, -0.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 0.9f, 0.988125f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, ParametersShapeBackAndElastic) {
  // Overshoot 0 turns the out-back curve into a plain out-cubic.
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.f, 0.f), EaseValue(Ease::OutCubic, 0.5f), 1e-6f);
  // A bigger overshoot swings further past the end.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.f, 0.f), EaseValue(Ease::OutBack, 0.7f));
  // Amplitude 1, period 1: a quarter-period phase, one slow swing.
  EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 1.f, 1.f), 1.03125f, 1e-5f);
  // Period 0 means the default period; an amplitude below 1 is raised to 1.
  EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 0.2f, 0.f), EaseValue(Ease::OutElastic, 0.5f), 1e-6f);
}

class EaseOnTween : public testsupport::EngineTest {};

TEST_F(EaseOnTween, DefaultIsOutQuadAndSetEaseParametersReachTheTween) {
  float plain = -1.f, elastic = -1.f;
  plat::Tweens::FloatTo(0.f, 1.f, 1.f, [&](float v) { plain = v; });
  plat::Tweens::FloatTo(0.f, 1.f, 1.f, [&](float v) { elastic = v; }).SetEase(Ease::OutElastic, 1.f, 1.f);
  Run(0.5);
  // Out-quad at the middle is 1 - 0.5 * 0.5 = 0.75, which no other listed ease gives by default
  // there.
  EXPECT_NEAR(plain, 0.75f, 1e-4f);
  // 1 + 2^-5 = 1.03125 needs the period of 1; the default period would give 1.015625, so this
  // shows that the parameters arrived.
  EXPECT_NEAR(elastic, 1.03125f, 1e-4f);
}

}  // namespace
