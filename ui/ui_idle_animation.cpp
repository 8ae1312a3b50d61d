/*
 * Rewrites a label's colour each frame, taking the alpha from a curve and the red, green and blue
 * from the colour saved in Awake, so later changes to the label's own colour are overwritten.
 */
#include "ui/ui_idle_animation.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/gui/label.h"

namespace Quenvo {
namespace {
// 0 to 1 rising, 1 to 2 falling back, and so on.
float PingPong(float t) {
  // The remainder repeats every 2: t = 1.25 gives 0.75, and t = 2.25 gives 0.25.
  const float m = std::fmod(std::fabs(t), 2.f);
  return m <= 1.f ? m : 2.f - m;
}
}  // namespace

void UIIdleAnimation::Awake() {
  if (plat::Label* label = Target()) textColor = label->color;
}

void UIIdleAnimation::Update() {
  plat::Label* label = Target();
  if (!label) return;
  const float alpha = curve.Evaluate(PingPong(plat::Time::time()));
  label->color = glm::vec4(textColor.r, textColor.g, textColor.b, alpha);
}

}  // namespace Quenvo
