// The interface pass hooked into the engine's own offscreen renderer, as the
// app hooks it: drawn over the scene each frame, in the renderer's framebuffer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/gui/gui_demo.h"
#include "platform/gui/gui_renderer.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "platform/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

// Draws the demo screen through the real offscreen renderer and compares a few pixels of the
// finished frame with the colours the demo's widgets report. The engine creates the renderer as a
// module, while the fixture owns the interface pass and lends it to the renderer as a raw pointer.
// Sample points come from the widgets' own pixel rectangles, so they follow the layout rather than
// fixed coordinates.
class GuiRendererHookTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::RenderConfig rc;
    rc.offscreen = true;
    rc.width = 270;
    rc.height = 480;
    renderer_ = &engine().AddModule<plat::Renderer>(engine(), rc);
    ASSERT_TRUE(renderer_->ok()) << "offscreen GL could not be created: " << renderer_->error();
    gui_ = std::make_unique<plat::GuiRenderer>(engine());
    renderer_->AddOverlay(gui_.get());
  }
  void TearDown() override {
    // Unhook before destroying the pass, or the renderer would keep a dangling pointer. The null
    // checks matter because TearDown still runs when SetUp stops at its ASSERT, before gui_ is
    // made.
    if (renderer_ && gui_) renderer_->RemoveOverlay(gui_.get());
    gui_.reset();
    EngineTest::TearDown();
  }
  plat::Renderer* renderer_ = nullptr;
  std::unique_ptr<plat::GuiRenderer> gui_;
};

TEST_F(GuiRendererHookTest, TheDemoScreenIsDrawnOverTheSceneAndItsDrawsCounted) {
  const plat::GuiDemo demo = plat::BuildGuiDemo(scene());
  Frames(2);
  const plat::Image img = renderer_->ReadPixels();
  ASSERT_EQ(img.width, 270);
  const plat::UIRect bar = demo.barTrack->rectTransform().pixelRect();
  const plat::UIRect button = demo.buttonImage->rectTransform().pixelRect();
  const auto near = [](glm::u8vec4 p, glm::vec4 c) {
    // The channel differences are summed: 4 off in each gives 12 and passes, 5 in each gives 15
    // and fails. Alpha is ignored.
    return std::abs(p.r - c.r * 255.f) + std::abs(p.g - c.g * 255.f) + std::abs(p.b - c.b * 255.f) < 14.f;
  };
  EXPECT_TRUE(near(img.PixelAt(static_cast<int>(bar.x + bar.width * 0.25f), static_cast<int>(bar.center().y)),
                   demo.barFill->color));
  EXPECT_TRUE(near(img.PixelAt(static_cast<int>(bar.x + bar.width * 0.75f), static_cast<int>(bar.center().y)),
                   demo.barTrack->color));
  EXPECT_TRUE(near(img.PixelAt(static_cast<int>(button.x + button.width * 0.12f), static_cast<int>(button.center().y)),
                   demo.buttonImage->color));
  EXPECT_GE(renderer_->drawCallsLastFrame(), gui_->lastStats().drawCalls);
  EXPECT_EQ(gui_->lastStats().drawCalls, 1);  // shapes and text draw from one atlas
}

}  // namespace
