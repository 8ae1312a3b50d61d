/*
 * Gives the tween tests tolerant comparisons for vectors and rotations, a shorthand for yaw
 * rotations, and a linear 0 to 1 tween whose value equals its progress.
 */
#pragma once
// Small helpers shared by the tween tests.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/tween/tween_module.h"
#include "platform/tween/tweens.h"
#include "tests/support/engine_fixture.h"

namespace tweentest {

// Compares each component by itself, not the distance. Tolerance 0 asks for equality, and a NaN
// component fails.
inline testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                     << tolerance << " of (" << expected.x << ", " << expected.y << ", "
                                     << expected.z << ")";
}

// Angle in degrees between two orientations.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same orientation, hence the absolute value; the cap at 1 keeps a rounding
  // error from making acos return NaN.
  const float d = glm::min(1.f, glm::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.f * std::acos(d));
}

inline glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A float tween with a linear ease writing into `value`.
inline plat::Tween Linear01(float& value, float duration) {
  // The setter keeps a reference, so `value` must outlive the tween or the tween must be killed
  // first.
  return plat::Tweens::FloatTo(0.f, 1.f, duration, [&value](float v) { value = v; }).SetEase(plat::Ease::Linear);
}

}  // namespace tweentest
