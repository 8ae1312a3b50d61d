/*
 * Maps normalised time to progress through one formula per ease. EaseValue settles the endpoints
 * before the switch, so the formulas only see times strictly between 0 and 1. The elastic cases
 * first pass their parameters through MakeElastic, which replaces unusable ones and works out the
 * phase.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace plat {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  // Four parabolas of equal curvature, each shifted to its own low point: 0, 0.75, 0.9375 and
  // 0.984375. Neighbours meet at 1; at t = 1 / 2.75 the first gives 1 and the second 0.25 + 0.75.
  if (t < 1.f / d1) return n1 * t * t;
  if (t < 2.f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

struct ElasticShape {
  float amplitude;
  float period;
  float phase;  // shifts the sine so the curve starts (or ends) at rest
};

ElasticShape MakeElastic(float amplitude, float period) {
  ElasticShape e{amplitude, period > 0.f ? period : kDefaultElasticPeriod, 0.f};
  // Written as a negation so that NaN is raised to 1 as well; asin below needs 1 / amplitude to be
  // at most 1.
  if (!(e.amplitude >= 1.f)) {
    e.amplitude = 1.f;
    e.phase = e.period / 4.f;
  } else {
    // Makes amplitude * sin(-phase * 2 pi / period) equal -1, so OutElastic starts at 0. Amplitude
    // 2 gives a phase of period / 12, where the sine is -0.5 and 2 * -0.5 + 1 = 0.
    e.phase = e.period / (2.f * kPi) * std::asin(1.f / e.amplitude);
  }
  return e;
}

}  // namespace

float DefaultEaseParameter(Ease ease) {
  switch (ease) {
    case Ease::OutBack:
    case Ease::InBack:
    case Ease::InOutBack:
      return kDefaultBackOvershoot;
    case Ease::OutElastic:
    case Ease::InElastic:
      return kDefaultElasticAmplitude;
    default:
      return 0.f;
  }
}

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
  if (!(t > 0.f)) return 0.f;  // NaN lands here too: a broken time never moves the target
  // Needed for an exact landing: with default parameters the OutElastic formula would still be
  // about 0.0005 off at t = 1.
  if (t >= 1.f) return 1.f;
  const float s = overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.f;
      return u * u * u + 1.f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      const float u = 2.f * t - 2.f;
      return 0.5f * u * u * u + 1.f;
    }
    case Ease::InBack:
      // Negative while t < s / (s + 1), which is the pull back before the move: the default
      // overshoot gives about -0.088 at t = 0.5.
      return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.f;
      return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
      const float k = s * 1.525f;
      float u = t * 2.f;
      // Both halves give 0.5 at the midpoint whatever k is, so changing the overshoot cannot open
      // a gap there.
      if (u < 1.f) return 0.5f * (u * u * ((k + 1.f) * u - k));
      u -= 2.f;
      return 0.5f * (u * u * ((k + 1.f) * u + k) + 2.f);
    }
    case Ease::OutElastic: {
      const ElasticShape e = MakeElastic(s, period);
      return e.amplitude * std::pow(2.f, -10.f * t) * std::sin((t - e.phase) * (2.f * kPi) / e.period) + 1.f;
    }
    case Ease::InElastic: {
      const ElasticShape e = MakeElastic(s, period);
      const float u = t - 1.f;
      return -(e.amplitude * std::pow(2.f, 10.f * u) * std::sin((u - e.phase) * (2.f * kPi) / e.period));
    }
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}

}  // namespace plat
