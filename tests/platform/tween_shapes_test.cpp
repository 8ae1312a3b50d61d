/*
 * Checks the path a value takes between start and end for the different kinds of tween: hops,
 * loops, rotations, colours, punches and curve eases. Most tests use a linear ease, so the
 * expected value at a given time can be worked out by hand. They step frames, compare samples
 * along the way with a tolerance, and then often compare the end exactly, because a finished tween
 * must land on its end value and not near it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/platform/tween_test_helpers.h"

namespace {

using plat::Ease;
using plat::LoopType;
using plat::RotateMode;
using plat::Tween;
using plat::Tweens;
using tweentest::Linear01;
using tweentest::VecNear;

class TweenShapes : public testsupport::EngineTest {};

TEST_F(TweenShapes, JumpHopsToJumpPowerAndEndsExactlyOnTarget) {
  struct Case {
    int numJumps;
    glm::vec3 start;
    glm::vec3 target;
  };
  for (const Case c : {Case{1, {0, 0, 0}, {3, 0, 0}}, Case{3, {0, 1, 0}, {-2.3f, 0.7f, 4.1f}}}) {
    SCOPED_TRACE(c.numJumps);
    plat::Node& node = scene().CreateNode("bomb");
    node.SetPosition(c.start);
    // The height above the straight line from start to target, sampled every frame.
    std::vector<float> lift;
    Tween t = Tweens::Jump(node, c.target, 2.f, c.numJumps, 1.f).SetEase(Ease::Linear);
    for (int f = 1; f <= 60; ++f) {
      Frames(1);
      // The tween lasts 60 frames with a linear ease, so this fraction is also its progress along
      // the straight line.
      const float s = static_cast<float>(f) / 60.f;
      lift.push_back(node.position().y - glm::mix(c.start.y, c.target.y, s));
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(node.position(), c.target) << "exactly, not nearly";
    // With three hops each takes 20 frames and peaks at frames 10, 30 and 50, so the samples do
    // hit the tops.
    EXPECT_NEAR(*std::max_element(lift.begin(), lift.end()), 2.f, 0.01f);
    EXPECT_GE(*std::min_element(lift.begin(), lift.end()), -1e-4f) << "hops never dip below the path";
    int peaks = 0;
    // Strictly above the left neighbour but only not below the right one, so a top shared by two
    // equal samples counts once.
    for (std::size_t i = 1; i + 1 < lift.size(); ++i) peaks += lift[i] > lift[i - 1] && lift[i] >= lift[i + 1];
    EXPECT_EQ(peaks, c.numJumps);
  }
}

TEST_F(TweenShapes, LoopsRestartOrYoyoAndEndOnTheLastPlaysEnd) {
  struct Sample {
    double at;
    float value;
  };
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<Sample> samples;
    float end;
  };
  const Case cases[] = {
      {"yoyo twice", 2, LoopType::Yoyo, {{0.5, 0.5f}, {1.25, 0.75f}, {1.75, 0.25f}}, 0.f},
      {"yoyo thrice", 3, LoopType::Yoyo, {{1.25, 0.75f}, {2.25, 0.25f}}, 1.f},
      {"restart thrice", 3, LoopType::Restart, {{1.25, 0.25f}, {2.5, 0.5f}}, 1.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float value = -1.f;
    int completions = 0;
    Tween t = Linear01(value, 1.f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    double now = 0.0;
    for (const Sample& s : c.samples) {
      // Sample times are absolute while Run takes a length, so the time already spent is
      // subtracted.
      Run(s.at - now);
      now = s.at;
      EXPECT_NEAR(value, s.value, 1e-3f) << "at " << s.at;
    }
    // One play lasts 1 s, so the total time equals the loop count. Two yoyo plays end back on 0,
    // three end on 1.
    Run(c.loops - now);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, c.end);
    EXPECT_EQ(completions, 1);
  }

  float forever = 0.f;
  Tween endless = Linear01(forever, 1.f).SetLoops(-1, LoopType::Yoyo);
  Run(10.25);
  EXPECT_TRUE(endless.IsActive());
  // Ten plays are done after 10 s and the eleventh runs forward again, so 0.25 s into it the value
  // is 0.25.
  EXPECT_NEAR(forever, 0.25f, 1e-3f);
  // An endless tween has no last play to finish on; completing it during this forward play lands
  // on 1.
  endless.Kill(true);
  EXPECT_EQ(forever, 1.f);
}

TEST_F(TweenShapes, RotateModesAndQuaternions) {
  plat::Node& beyond = scene().CreateNode("beyond");
  // The full turn is really travelled: a quarter of the time gives 90 degrees, although start and
  // end are the same orientation.
  Tweens::Rotate(beyond, {0, 360, 0}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  plat::Node& fast = scene().CreateNode("fast");
  Tweens::Rotate(fast, {0, 360, 0}, 1.f).SetEase(Ease::Linear);  // already there the short way
  plat::Node& parent = scene().CreateNode("parent");
  parent.SetRotation(tweentest::Yaw(90.f));
  plat::Node& child = scene().CreateNode("child", &parent);
  // The local yaw of -90 cancels the parent's 90, so the world rotation ends at 0 while the local
  // one ends at -90.
  Tweens::LocalRotateQuaternion(child, tweentest::Yaw(-90.f), 0.5f);
  plat::Node& spun = scene().CreateNode("spun");
  spun.SetRotation(tweentest::Yaw(30.f));
  // Relative rotation is added to the one at the start: 30 + 30 = 60 degrees.
  Tweens::Rotate(spun, {0, 30, 0}, 0.5f).SetRelative();
  Run(0.25);
  EXPECT_LT(tweentest::AngleBetween(beyond.rotation(), tweentest::Yaw(90.f)), 0.01f);
  EXPECT_LT(tweentest::AngleBetween(fast.rotation(), tweentest::Yaw(0.f)), 0.01f);
  Run(0.75);
  EXPECT_LT(tweentest::AngleBetween(beyond.rotation(), tweentest::Yaw(0.f)), 0.01f);
  EXPECT_LT(tweentest::AngleBetween(child.localRotation(), tweentest::Yaw(-90.f)), 1e-3f);
  EXPECT_LT(tweentest::AngleBetween(child.rotation(), tweentest::Yaw(0.f)), 1e-3f);
  EXPECT_LT(tweentest::AngleBetween(spun.rotation(), tweentest::Yaw(60.f)), 1e-3f);
}

TEST_F(TweenShapes, PositionScaleAndColourReachTheirTargets) {
  plat::Node& parent = scene().CreateNode("parent");
  parent.SetPosition({10, 0, 0});
  plat::Node& model = scene().CreateNode("model", &parent);
  // The unit slides while its model lifts: the world-height tween leaves x and z to the parent.
  Tweens::LocalMove(parent, {2, 0, 3}, 0.5f);
  // It ends at 0.1 s while the parent keeps sliding until 0.5 s. If it wrote back a whole world
  // position, the model would be held back and its local x and z would not stay 0.
  Tweens::MoveY(model, 1.f, 0.1f);
  plat::Node& grown = scene().CreateNode("grown");
  grown.SetLocalScale({1, 2, 3});
  // Relative scale is added, not multiplied: {1, 2, 3} becomes {2, 3, 4}.
  Tweens::Scale(grown, {1, 1, 1}, 0.5f).SetRelative();
  glm::vec4 colour{1, 0, 0, 1};
  Tweens::ColorTo([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, {1, 1, 1, 0}, 0.5f).SetDelay(0.1f);
  // Three frames are 0.05 s, still inside the 0.1 s delay; the run of 0.55 s below then reaches
  // delay plus duration.
  Frames(3);
  colour = {0, 0, 1, 1};  // the start is read when the delay ends
  Run(0.55);
  EXPECT_TRUE(VecNear(model.position(), {2, 1, 3}, 1e-5f));
  EXPECT_TRUE(VecNear(model.localPosition(), {0, 1, 0}, 1e-5f));
  EXPECT_TRUE(VecNear(grown.localScale(), {2, 3, 4}, 0.f));
  EXPECT_EQ(colour, glm::vec4(1, 1, 1, 0));
}

TEST_F(TweenShapes, ColourMidwayStartsFromTheValueReadAtStart) {
  glm::vec4 colour{0, 0, 1, 1};
  Tweens::ColorTo([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, {1, 1, 1, 0}, 1.f).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(colour.x, 0.5f, 1e-3f);
  // Blue starts and ends at 1, so it must not move; a start other than the colour read would show
  // here.
  EXPECT_NEAR(colour.z, 1.f, 1e-6f);
  EXPECT_NEAR(colour.w, 0.5f, 1e-3f);
}

TEST_F(TweenShapes, PunchSwingsOutAndSettlesBackOnTheStart) {
  for (const float elasticity : {0.f, 1.f}) {
    SCOPED_TRACE(elasticity);
    plat::Node& node = scene().CreateNode("popped");
    node.SetLocalScale(glm::vec3(1.f));
    Tweens::PunchScale(node, glm::vec3(0.5f), 1.f, 4, elasticity).SetEase(Ease::Linear);
    // Both begin beyond the values expected, so the first frame replaces them.
    float highest = 0.f, lowest = 10.f;
    for (int f = 0; f < 60; ++f) {
      Frames(1);
      highest = std::max(highest, node.localScale().x);
      lowest = std::min(lowest, node.localScale().x);
    }
    // The punch adds up to 0.5 to a start of 1, so the swing may approach 1.5 but not pass it.
    // Elasticity decides how far it swings to the other side: not at all at 0, below 0.8 at 1.
    EXPECT_GT(highest, 1.35f);
    EXPECT_LE(highest, 1.5f);
    if (elasticity == 0.f)
      EXPECT_GE(lowest, 1.f) << "no swing below the start";
    else
      EXPECT_LT(lowest, 0.8f);
    EXPECT_EQ(node.localScale(), glm::vec3(1.f));
  }
}

TEST_F(TweenShapes, CurveEaseFollowsTheCurveIncludingItsEnd) {
  // A there-and-back curve: the tween ends where the curve ends, back on the start.
  const plat::AnimationCurve bump{plat::Keyframe{0, 0, 0, 0}, plat::Keyframe{1, 1, 0, 0}, plat::Keyframe{2, 0, 0, 0}};
  float value = -1.f;
  int completions = 0;
  Tweens::FloatTo(10.f, 20.f, 1.f, [&](float v) { value = v; }).SetEase(bump).OnComplete([&] { ++completions; });
  Run(0.5);
  // The curve's keys span 0 to 2 but the tween lasts 1 s, so the key range is stretched over the
  // duration: 0.5 s falls on the middle key, whose value 1 means 20.
  EXPECT_NEAR(value, 20.f, 1e-3f);
  Run(0.5);
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
