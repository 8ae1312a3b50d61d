#pragma once
// An engine with a real offscreen renderer. GL must come up: CI has Mesa's
// software GL, so a renderer that fails to start fails the test loudly.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/core/camera.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace rendertest {

// A frame's pixel where a world point lands.
inline glm::u8vec4 PixelOf(const plat::Image& img, const plat::Camera& cam, const glm::vec3& world) {
  const glm::vec3 s = cam.WorldToScreenPoint(world);
  return img.PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
}

class RenderTest : public testsupport::EngineTest {
 protected:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  plat::EngineConfig MakeConfig() override {
    plat::EngineConfig c = EngineTest::MakeConfig();
    c.screenWidth = kWidth;
    c.screenHeight = kHeight;
    return c;
  }
  void SetUp() override {
    EngineTest::SetUp();
    plat::RenderConfig rc;
    rc.offscreen = true;
    rc.width = kWidth;
    rc.height = kHeight;
    renderer_ = &engine().AddModule<plat::Renderer>(engine(), rc);
    ASSERT_TRUE(renderer_->ok()) << "offscreen GL could not be created: " << renderer_->error();
  }
  plat::Renderer& renderer() { return *renderer_; }

 private:
  plat::Renderer* renderer_ = nullptr;
};

// Colour channels within `tolerance` of 0..1 expectations.
inline ::testing::AssertionResult Near(glm::u8vec4 got, glm::vec3 want, int tolerance = 3) {
  for (int i = 0; i < 3; ++i) {
    const int w = static_cast<int>(want[i] * 255.f + 0.5f);
    if (std::abs(static_cast<int>(got[i]) - w) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") is not near ("
                                           << static_cast<int>(want.r * 255.f + 0.5f) << "," << static_cast<int>(want.g * 255.f + 0.5f) << ","
                                           << static_cast<int>(want.b * 255.f + 0.5f) << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace rendertest
