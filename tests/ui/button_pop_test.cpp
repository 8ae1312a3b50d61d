// Buttons of a screen pop in one after the other, 0.3 s each on the real-time
// clock, whenever the screen's visibility is set.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/node.h"
#include "tests/ui/screens_fixture.h"
#include "ui/start_screen.h"
#include "ui/ui_manager.h"

namespace {

class ButtonPopTest : public uitest::ScreensTest {
 protected:
  std::vector<float> Scales() {
    std::vector<float> out;
    for (plat::Node* b : screens.start->bouncyButtons) out.push_back(b->localScale().x);
    return out;
  }
};

TEST_F(ButtonPopTest, EachButtonPopsAfterTheOneBefore) {
  Boot();
  Run(2.0);
  screens.start->ShowScreen(true);
  const std::size_t n = screens.start->bouncyButtons.size();
  ASSERT_EQ(n, 5u);
  EXPECT_EQ(Scales(), std::vector<float>(n, 0.f));
  Run(0.35);
  std::vector<float> s = Scales();
  EXPECT_FLOAT_EQ(s[0], 1.f);
  EXPECT_GT(s[1], 0.f);
  EXPECT_LT(s[1], 1.2f);
  EXPECT_FLOAT_EQ(s[2], 0.f);
  Run(1.3);
  EXPECT_EQ(Scales(), std::vector<float>(n, 1.f));
}

TEST_F(ButtonPopTest, HidingRestartsTheSequenceUnseen) {
  Boot();
  Run(2.0);
  screens.start->ShowScreen(false);
  EXPECT_FALSE(Shown(screens.start));
  EXPECT_FLOAT_EQ(Scales()[4], 0.f);
  Run(2.0);
  EXPECT_EQ(Scales(), std::vector<float>(5, 1.f));
}

TEST_F(ButtonPopTest, APopEvaluatesItsCurveAtTheEndBeforeSettlingAtOne) {
  Boot();
  screens.manager->animationPop = plat::AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f);
  plat::Node& target = *screens.start->bouncyButtons[0];
  target.SetActive(false);
  // With no duration the first reading is the end itself, which still shows the curve's last value.
  screens.manager->StartRoutine(screens.manager->ObjectPop(0.f, &target));
  EXPECT_TRUE(target.activeSelf());
  EXPECT_FLOAT_EQ(target.localScale().x, 2.f);
  Frames(1);
  EXPECT_FLOAT_EQ(target.localScale().x, 1.f);
}

}  // namespace
