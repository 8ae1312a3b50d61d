/*
 * Checks the loading screen's animation by stepping the clock and reading the scale of a mask.
 * Opening shrinks the mask from scale 5 to 0 and leaves the content covered by a full ring, and
 * closing runs the other way and then deactivates the screen. The animation follows game time, so
 * a time scale of 0 holds it.
 */
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "shell/default_loading_screen.h"
#include "shell/iris_cover.h"
#include "tests/support/engine_fixture.h"

namespace {

// Hosts the screen's routine. The flag turns true after the awaited routine has finished, which
// lets a test tell a running animation from a completed one.
struct Runner : plat::Component {
  bool done = false;
  plat::Routine Run(plat::Routine r) {
    co_await std::move(r);
    done = true;
  }
};

// Opens or closes the screen the way the loading manager does.
class LoadingScreen : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::Node& root = scene().CreateNode("screen");
    root.AddComponent<plat::Canvas>();
    plat::Node& m = scene().CreateNode("mask", &root);
    mask = &m.AddComponent<plat::RectTransform>();
    mask->SetSizeDelta({600.f, 600.f});
    plat::Node& r = scene().CreateNode("ring", &root);
    ring = &r.AddComponent<plat::UIImage>();
    ring->shape = plat::ImageShape::Ring;
    plat::Node& c = scene().CreateNode("content", &root);
    content = &c.AddComponent<plat::CanvasGroup>();
    screen = &root.AddComponent<DefaultLoadingScreen>();
    screen->mask = mask;
    auto& iris = root.AddComponent<IrisCover>();
    iris.mask = mask;
    iris.ring = ring;
    iris.content = content;
    // Starts hidden, so the test of Open can see that opening activates the node.
    root.SetActive(false);
    runner = &scene().CreateNode("runner").AddComponent<Runner>();
  }
  float MaskScale() const { return mask->node().localScale().x; }

  plat::RectTransform* mask = nullptr;
  plat::UIImage* ring = nullptr;
  plat::CanvasGroup* content = nullptr;
  DefaultLoadingScreen* screen = nullptr;
  Runner* runner = nullptr;
};

TEST_F(LoadingScreen, AppearingClosesTheMaskFromMaxScaleToNothingInHalfASecond) {
  runner->StartRoutine(runner->Run(screen->Open()));
  EXPECT_TRUE(screen->node().activeSelf());
  // Holds before any time has passed: starting the routine already puts the mask at its starting
  // scale.
  EXPECT_FLOAT_EQ(MaskScale(), 5.f);
  // Half of the 0.5 s duration, so a linear run stands at 5 * (1 - 0.25 / 0.5) = 2.5. The next 0.3
  // s brings the total to 0.55 s, just past the end.
  Run(0.25);
  EXPECT_NEAR(MaskScale(), 2.5f, 0.01f);
  EXPECT_FALSE(runner->done);
  Run(0.3);
  EXPECT_TRUE(runner->done);
  EXPECT_FLOAT_EQ(MaskScale(), 0.f);
  EXPECT_FLOAT_EQ(ring->rectTransform().sizeDelta().x, 2.f * 2400.f);  // a full disc
  EXPECT_FLOAT_EQ(content->alpha, 1.f);
}

TEST_F(LoadingScreen, DisappearingOpensItAgainAndHidesTheScreen) {
  runner->StartRoutine(runner->Run(screen->Close()));
  // Closing starts from scale 0 even though no Open came before it in this test.
  EXPECT_FLOAT_EQ(MaskScale(), 0.f);
  Run(0.6);
  EXPECT_TRUE(runner->done);
  EXPECT_FLOAT_EQ(MaskScale(), 5.f);
  EXPECT_FALSE(screen->node().activeSelf());
}

TEST_F(LoadingScreen, APausedGameHoldsTheAnimation) {
  runner->StartRoutine(runner->Run(screen->Open()));
  Run(0.1);
  const float held = MaskScale();
  plat::Time::setTimeScale(0.f);
  Run(1.0);
  EXPECT_FLOAT_EQ(MaskScale(), held);
  EXPECT_FALSE(runner->done);
  plat::Time::setTimeScale(1.f);
  // About 0.4 s of animation is left after the first 0.1 s, so 0.5 s is enough to finish it.
  Run(0.5);
  EXPECT_TRUE(runner->done);
}

}  // namespace
