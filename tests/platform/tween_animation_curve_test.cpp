/*
 * Checks how an animation curve turns keys into values. A table of curves, times and expected
 * results goes through Evaluate: between two keys their values and tangents shape the result, and
 * outside the key range the wrap mode of that side decides. A second test edits the key list and
 * checks that it stays sorted, with one key per time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/animation_curve.h"

namespace {

using plat::AnimationCurve;
using plat::CurveWrapMode;
using plat::Keyframe;

// Works on a copy, so the table can wrap one base curve in several ways.
AnimationCurve Wrapped(AnimationCurve curve, CurveWrapMode pre, CurveWrapMode post) {
  curve.preWrapMode = pre;
  curve.postWrapMode = post;
  return curve;
}

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndWrapsOutsideTheKeys) {
  const AnimationCurve line = AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f);
  // Flat at both ends this is 3t^2 - 2t^3; a quarter in gives 0.1875 - 0.03125 = 0.15625.
  const AnimationCurve smooth = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  // Leaves at slope 2, arrives flat: 0.125 * 2 + 0.5 * 1 at the middle.
  const AnimationCurve tangents{Keyframe{0.f, 0.f, 0.f, 2.f}, Keyframe{1.f, 1.f, 0.f, 0.f}};
  // Tangents are per unit of time, so a segment twice as long bends twice as far.
  const AnimationCurve longSegment{Keyframe{0.f, 0.f, 0.f, 2.f}, Keyframe{2.f, 1.f, 0.f, 0.f}};
  // Time 2 is the middle of the segment from 1 to 3, whose flat tangents put it halfway between 1
  // and -1, hence 0.
  const AnimationCurve threeKeys{Keyframe{0.f, 0.f, 0.f, 0.f}, Keyframe{1.f, 1.f, 0.f, 0.f},
                                 Keyframe{3.f, -1.f, 0.f, 0.f}};
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite leaving tangent turns the segment into a step: it holds 3 up to time 1 and takes 5
  // on the key itself.
  const AnimationCurve stepped{Keyframe{0.f, 3.f, 0.f, inf}, Keyframe{1.f, 5.f, 0.f, 0.f}};
  // With keys at 0 and 1, looping takes 5.75 to 0.75 and -0.25 to 0.75, while ping-pong mirrors
  // 1.25 to 0.75 and -0.25 to 0.25.
  const AnimationCurve unit = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  // Time 4 is 1 past the last key at 3, so ping-pong folds it back to 2, the middle of the range.
  const AnimationCurve shifted = AnimationCurve::Linear(1.f, 0.f, 3.f, 1.f);

  const CurveCase cases[] = {
      {"linear quarter", line, 0.25f, 0.5f},
      {"linear on a key", line, 1.f, 2.f},
      {"ease-in-out middle", smooth, 0.5f, 0.5f},
      {"ease-in-out quarter", smooth, 0.25f, 0.15625f},
      {"tangents middle", tangents, 0.5f, 0.75f},
      {"long segment middle", longSegment, 1.f, 1.f},
      {"second segment", threeKeys, 2.f, 0.f},
      {"key in the middle", threeKeys, 1.f, 1.f},
      {"infinite tangent holds", stepped, 0.99f, 3.f},
      {"infinite tangent ends on key", stepped, 1.f, 5.f},
      {"clamp before", line, -3.f, 0.f},
      {"clamp after", line, 7.f, 2.f},
      {"loop after", Wrapped(unit, CurveWrapMode::Clamp, CurveWrapMode::Loop), 1.25f, 0.25f},
      {"loop far after", Wrapped(unit, CurveWrapMode::Clamp, CurveWrapMode::Loop), 5.75f, 0.75f},
      {"ping-pong going back", Wrapped(unit, CurveWrapMode::Clamp, CurveWrapMode::PingPong), 1.25f, 0.75f},
      {"ping-pong second way out", Wrapped(unit, CurveWrapMode::Clamp, CurveWrapMode::PingPong), 2.25f, 0.25f},
      {"ping-pong shifted keys", Wrapped(shifted, CurveWrapMode::Clamp, CurveWrapMode::PingPong), 4.f, 0.5f},
      {"post wrap leaves before alone", Wrapped(unit, CurveWrapMode::Clamp, CurveWrapMode::PingPong), -0.5f, 0.f},
      {"ping-pong before", Wrapped(unit, CurveWrapMode::PingPong, CurveWrapMode::Clamp), -0.25f, 0.25f},
      {"loop before", Wrapped(unit, CurveWrapMode::Loop, CurveWrapMode::Clamp), -0.25f, 0.75f},
      {"one key is constant", AnimationCurve{Keyframe{2.f, 4.f, 1.f, 1.f}}, -10.f, 4.f},
      {"no keys is zero", AnimationCurve{}, 0.5f, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
  }
}

TEST(AnimationCurve, KeysStayInTimeOrderAndRefuseDuplicates) {
  AnimationCurve curve{Keyframe{1.f, 10.f}, Keyframe{0.f, 0.f}};  // given out of order
  EXPECT_EQ(curve.length(), 2);
  EXPECT_EQ(curve[0].time, 0.f);
  // AddKey returns the index where the key landed; a time already taken gives -1 and leaves the
  // old value of 7.
  EXPECT_EQ(curve.AddKey(0.5f, 7.f), 1);
  EXPECT_EQ(curve.AddKey(0.5f, 99.f), -1);
  EXPECT_EQ(curve[1].value, 7.f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 7.f, 1e-6f);
  curve.RemoveKey(1);
  curve.RemoveKey(5);  // out of range: ignored
  curve.RemoveKey(-1);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.firstKeyTime(), 0.f);
  EXPECT_EQ(curve.lastKeyTime(), 1.f);
}

}  // namespace
