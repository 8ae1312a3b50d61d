#pragma once
// Easing functions: map a tween's normalised time (0..1) to its progress.
// Overshooting eases (Back, Elastic) may leave 0..1 between the endpoints.
namespace plat {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,
  InBack,
  InOutBack,
  OutElastic,
  InElastic,
  OutBounce,
};

// What a tween uses when nobody picks an ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back eases swing past their endpoints unless told otherwise.
inline constexpr float kDefaultBackOvershoot = 1.70158f;
// Elastic eases: an amplitude below 1 is raised to 1; a period of 0 or less means this one.
inline constexpr float kDefaultElasticAmplitude = 1.f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

// The parameter an ease uses when only its name is given: the overshoot of
// Back eases, the amplitude of Elastic ones, unused by the others.
float DefaultEaseParameter(Ease ease);

// Progress at normalised time t. `overshootOrAmplitude` is the Back overshoot or the
// Elastic amplitude; `period` is the Elastic period. Every ease gives exactly 0 at
// t <= 0 and exactly 1 at t >= 1, so a finished tween lands on its end value.
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period);
inline float EaseValue(Ease ease, float t) { return EaseValue(ease, t, DefaultEaseParameter(ease), 0.f); }

}  // namespace plat
