// The lens keeps the 9:16 horizontal view on narrower phones and leaves wider
// screens alone.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "app/content/portrait_lens.h"

namespace {

// The tangent of half the vertical angle times the aspect gives half the visible width at distance
// one, so equal results mean equally wide views. At 68 degrees and 9:16 that is 0.6745 * 0.5625,
// about 0.379; an aspect of 0.5 needs about 74.4 degrees to reach the same width.
float HorizontalHalfTan(float verticalDegrees, float aspect) { return std::tan(glm::radians(verticalDegrees) * 0.5f) * aspect; }

TEST(PortraitLens, NarrowerScreensSeeAsWideAsTheReference) {
  PortraitLens lens;
  lens.referenceFieldOfView = 68.f;
  const float reference = HorizontalHalfTan(68.f, 9.f / 16.f);
  for (float aspect : {9.f / 19.5f, 9.f / 20.f, 0.5f, 9.f / 16.f}) {
    SCOPED_TRACE(aspect);
    EXPECT_NEAR(HorizontalHalfTan(lens.FieldOfViewFor(aspect), aspect), reference, 1e-4f);
  }
  // An aspect of 0.75 is wider than 0.5625, so the reference angle stays. An aspect of zero, which
  // no angle could make up for, must give the reference too.
  EXPECT_FLOAT_EQ(lens.FieldOfViewFor(3.f / 4.f), 68.f);
  EXPECT_FLOAT_EQ(lens.FieldOfViewFor(0.f), 68.f);
}

}  // namespace

#include "app/content/play_field.h"
#include "platform/core/camera.h"
#include "tests/app/game_fixture.h"

namespace {

class TallPhone : public GameTest {
 protected:
  plat::EngineConfig MakeConfig() override {
    plat::EngineConfig c = GameTest::MakeConfig();
    // 540 / 1200 is 0.45, below 9:16, so the lens has to open up here.
    c.screenWidth = 540;
    c.screenHeight = 1200;
    return c;
  }
};

TEST_F(TallPhone, TheGameCameraOpensUpToKeepTheBoardsWidth) {
  game().Frames(1);
  PortraitLens lens;
  lens.referenceFieldOfView = PlayField::kCameraFieldOfView;
  ASSERT_NE(plat::Camera::main(), nullptr);
  EXPECT_NEAR(plat::Camera::main()->fieldOfView, lens.FieldOfViewFor(540.f / 1200.f), 1e-3f);
  EXPECT_GT(plat::Camera::main()->fieldOfView, PlayField::kCameraFieldOfView);
  // The board's corners are on the screen.
  for (glm::vec3 corner : {glm::vec3(-3.f, 0.f, -1.5f), glm::vec3(4.f, 0.f, -1.5f)}) {
    const glm::vec2 p = game().ScreenPoint(corner);
    EXPECT_GT(p.x, 0.f);
    EXPECT_LT(p.x, 1.f);
  }
}

}  // namespace
