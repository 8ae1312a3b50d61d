// The window path (multisampled frame, resolve, copy to the window, swap) and
// the haptics debug overlay, run on SDL's offscreen driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/node.h"
#include "platform/input/sdl_input.h"
#include "platform/render/debug_overlay.h"
#include "platform/services/haptics.h"
#include "tests/render/render_fixture.h"
#include "tests/render/sample_scene.h"

namespace rendertest {
namespace {

class WindowPathTest : public testsupport::EngineTest {
 protected:
  // The engine's screen and the renderer's frame in SetUp both have to be 120 by 200, because
  // PixelOf uses the camera's screen position directly as an image pixel.
  plat::EngineConfig MakeConfig() override {
    plat::EngineConfig c = EngineTest::MakeConfig();
    c.screenWidth = 120;
    c.screenHeight = 200;
    return c;
  }
  void SetUp() override {
    EngineTest::SetUp();
    // Has to be set before the renderer module is added, since SDL reads the driver name when its
    // video part starts. The 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a "window" without a display
    plat::RenderConfig rc;
    rc.offscreen = false;
    rc.width = 120;
    rc.height = 200;
    rc.msaaSamples = 4;
    rc.vsync = false;
    renderer_ = &engine().AddModule<plat::Renderer>(engine(), rc);
    ASSERT_TRUE(renderer_->ok()) << "GL could not be created: " << renderer_->error();
  }
  plat::Renderer* renderer_ = nullptr;
};

TEST_F(WindowPathTest, MultisampledFramesResolveAndStayReadable) {
  SampleScene s = BuildSampleScene(scene());
  Frames(2);
  const plat::Image img = renderer_->ReadPixels();
  ASSERT_EQ(img.width, 120);
  EXPECT_TRUE(Near(PixelOf(img, *s.camera, {0.f, 0.f, -1.f}), SampleScene::LitColor()));
  EXPECT_TRUE(Near(img.PixelAt(1, 1), glm::vec3(SampleScene::kBackground)));
}

// F2 goes through SDL's real event queue, so each step pushes or plays something, runs a frame to
// have it handled, then reads the corner pixel.
TEST_F(WindowPathTest, DebugOverlayFlashesOnHapticPulsesAndF2TogglesIt) {
  SampleScene s = BuildSampleScene(scene());
  engine().AddModule<plat::SdlInput>(engine());
  // Drops events already queued, such as those from opening the window, so the test's own key is
  // the first input seen.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  plat::DebugOverlay& overlay = renderer_->debugOverlay();
  const glm::vec3 bg(SampleScene::kBackground);
  auto corner = [&] {
    const plat::Image img = renderer_->ReadPixels();
    // 120 * 0.08 is 9.6, cut to 9; the sample is then at 4 + 2 = 6 on both axes, inside the square
    // but off its centre.
    const int side = static_cast<int>(120 * 0.08f);
    return img.PixelAt(side / 2 + side / 4, side / 2 + side / 4);  // the square sits in the lower left corner
  };
  Frames(1);
  EXPECT_FALSE(overlay.visible());
  EXPECT_TRUE(Near(corner(), bg));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F2;
  SDL_PushEvent(&key);
  Frames(1);
  EXPECT_TRUE(overlay.visible());
  const glm::u8vec4 idle = corner();  // the dark square, no flash
  // The background's blue is 76 of 255, so the idle square must read below 66.
  EXPECT_LT(idle.b, static_cast<int>(bg.b * 255.f) - 10);
  plat::Haptics::Backend().Play(plat::HapticPattern::Failure, false);  // red
  Frames(1);
  EXPECT_EQ(overlay.lastType(), static_cast<int>(plat::HapticPattern::Failure));
  const glm::u8vec4 flash = corner();
  EXPECT_GT(flash.r, 150);
  EXPECT_LT(flash.g, 100);
  Run(0.5);  // the flash fades
  EXPECT_EQ(overlay.flash(), 0.f);
  // Near expects channels in 0..1, so the bytes read earlier are divided by 255.
  EXPECT_TRUE(Near(corner(), glm::vec3(idle) / 255.f));
  // The release gets a frame of its own, so the second key down is a new press and not a held key.
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  Frames(1);
  key.type = SDL_KEYDOWN;
  SDL_PushEvent(&key);
  Frames(1);
  EXPECT_FALSE(overlay.visible());
}

}  // namespace
}  // namespace rendertest
