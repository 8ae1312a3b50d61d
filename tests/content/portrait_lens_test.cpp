// The lens keeps the 9:16 horizontal view on narrower phones and leaves wider
// screens alone.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "app/content/portrait_lens.h"

namespace {

float HorizontalHalfTan(float verticalDegrees, float aspect) { return std::tan(glm::radians(verticalDegrees) * 0.5f) * aspect; }

TEST(PortraitLens, NarrowerScreensSeeAsWideAsTheReference) {
  PortraitLens lens;
  lens.referenceFieldOfView = 68.f;
  const float reference = HorizontalHalfTan(68.f, 9.f / 16.f);
  for (float aspect : {9.f / 19.5f, 9.f / 20.f, 0.5f, 9.f / 16.f}) {
    SCOPED_TRACE(aspect);
    EXPECT_NEAR(HorizontalHalfTan(lens.FieldOfViewFor(aspect), aspect), reference, 1e-4f);
  }
  EXPECT_FLOAT_EQ(lens.FieldOfViewFor(3.f / 4.f), 68.f);
  EXPECT_FLOAT_EQ(lens.FieldOfViewFor(0.f), 68.f);
}

}  // namespace
