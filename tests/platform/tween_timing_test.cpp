#include <gtest/gtest.h>

#include "tests/platform/tween_test_helpers.h"

namespace {

using plat::Ease;
using plat::Tween;
using plat::Tweens;
using tweentest::Linear01;
using tweentest::VecNear;

class TweenTiming : public testsupport::EngineTest {};

TEST_F(TweenTiming, FirstAdvanceIsTheNextStepByThatFramesDelta) {
  // Made outside the tween step: the coming step already moves it by a whole frame.
  float value = -1.f;
  Linear01(value, 1.f);
  EXPECT_EQ(value, -1.f);  // nothing is applied at creation
  Frames(1);
  EXPECT_NEAR(value, 1.f / 60.f, 1e-6f);
  Frames(59);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTiming, DelayEndsThenStartValueIsReadFromTheTarget) {
  plat::Node& node = scene().CreateNode("n");
  Tweens::Move(node, {20, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.25);
  node.SetPosition({10, 0, 0});  // moved by someone else while the tween waits
  Run(0.15);
  EXPECT_TRUE(VecNear(node.position(), {10, 0, 0}, 0.f)) << "a waiting tween leaves its target alone";
  Run(0.35);  // 0.75 s: half way from where the node was when the delay ended
  EXPECT_TRUE(VecNear(node.position(), {15, 0, 0}, 1e-3f));
  Run(0.25);
  EXPECT_TRUE(VecNear(node.position(), {20, 0, 0}, 0.f));
}

TEST_F(TweenTiming, SpeedBasedMoveLastsDistanceOverSpeedFromWhereItStarts) {
  plat::Node& node = scene().CreateNode("n");
  node.SetPosition({1, 0, 0});
  Tween t = Tweens::Move(node, {1, 0, 4}, 2.f).SetSpeedBased().SetEase(Ease::Linear);
  EXPECT_EQ(t.Duration(), 0.f) << "unknown until it starts";
  Frames(1);
  EXPECT_NEAR(t.Duration(), 2.f, 1e-6f);  // 4 units at 2 units per second
  Frames(118);
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(node.position().z, 4.f * 119.f / 120.f, 1e-3f);
  Frames(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(VecNear(node.position(), {1, 0, 4}, 0.f));

  // With a delay the distance is measured when the delay ends.
  Tween late = Tweens::Move(node, {1, 0, 0}, 2.f).SetSpeedBased().SetDelay(0.5f);
  Run(0.25);
  node.SetPosition({1, 0, 2});
  Run(0.26);
  EXPECT_NEAR(late.Duration(), 1.f, 1e-6f);
}

TEST_F(TweenTiming, SpeedBasedRotateTakesTheShortWayInDegreesPerSecond) {
  plat::Node& node = scene().CreateNode("n");
  node.SetRotation(tweentest::Yaw(350.f));
  Tween t = Tweens::Rotate(node, {0, 10, 0}, 40.f).SetSpeedBased().SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(t.Duration(), 0.5f, 1e-3f);  // 20 degrees through 0, not 340 the long way
  EXPECT_LT(tweentest::AngleBetween(node.rotation(), tweentest::Yaw(0.f)), 0.1f);
  Frames(15);
  EXPECT_FALSE(t.IsActive());
  EXPECT_LT(tweentest::AngleBetween(node.rotation(), tweentest::Yaw(10.f)), 1e-3f);
}

struct ClockCase {
  float timeScale;
  bool unscaled;
  float expectedAfterHalfSecond;
};

TEST_F(TweenTiming, UnscaledTweensIgnoreTheTimeScale) {
  const ClockCase cases[] = {{0.5f, false, 0.25f}, {0.5f, true, 0.5f}, {0.f, false, 0.f}, {0.f, true, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.unscaled ? " unscaled" : " scaled"));
    plat::Time::setTimeScale(c.timeScale);
    float value = 0.f;
    Linear01(value, 1.f).SetUpdate(c.unscaled);
    Run(0.5);
    EXPECT_NEAR(value, c.expectedAfterHalfSecond, 1e-4f);
    Tweens::KillAll();
  }
}

TEST_F(TweenTiming, DelayedCallsCountTheirOwnClock) {
  plat::Time::setTimeScale(0.f);  // a paused game
  int realCalls = 0, gameCalls = 0;
  Tweens::DelayedCall(0.35f, [&] { ++realCalls; }, true);
  Tweens::DelayedCall(0.35f, [&] { ++gameCalls; });
  Frames(20);
  EXPECT_EQ(realCalls, 0);
  Frames(1);  // 21 frames of 1/60 s: 0.35 s of real time
  EXPECT_EQ(realCalls, 1);
  Run(1.0);
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(gameCalls, 0);
  plat::Time::setTimeScale(1.f);
  Run(0.35);
  EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTiming, DelayThenDurationEndsAtTheirSum) {
  // A grow that waits 0.5 s and lasts 1.5 s completes at 2 s of game time.
  plat::Node& node = scene().CreateNode("bomb");
  float completedAt = -1.f;
  Tweens::Scale(node, 2.f, 1.5f).SetDelay(0.5f).OnComplete([&] { completedAt = plat::Time::time(); });
  Run(2.5);
  EXPECT_NEAR(completedAt, 2.f, 1e-4f);
  EXPECT_TRUE(VecNear(node.localScale(), glm::vec3(2.f), 0.f));
}

}  // namespace
