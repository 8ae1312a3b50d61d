/*
 * Animates the loading screen by scaling its mask node; both fades feed each interpolated value to
 * SetMaskScale, which does nothing without a mask.
 */
#include "shell/default_loading_screen.h"

#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "platform/publisher/float_interpolation.h"

void DefaultLoadingScreen::SetMaskScale(float scale) {
  if (mask) mask->node().SetLocalScale(glm::vec3(scale));
}

plat::Routine DefaultLoadingScreen::FadeIn() {
  // The callback captures `this`, so the screen must outlive the running fade.
  co_await plat::InterpolateFloat(maxScale, 0.f, animationTime, [this](float s) { SetMaskScale(s); });
}

plat::Routine DefaultLoadingScreen::FadeOut() {
  co_await plat::InterpolateFloat(0.f, maxScale, animationTime, [this](float s) { SetMaskScale(s); });
}
