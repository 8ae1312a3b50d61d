/*
 * Turns normalised touch positions into anchored positions for the ring and its knob. ActiveStick
 * puts the ring under the touch, and MoveStick then measures the drag from wherever the ring
 * stands, so ActiveStick has to come first in a touch. InactiveStick brings back the rest pose,
 * and Init and DisableAnimator build on it to show and hide the hand.
 */
#include "ui/virtual_stick.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/rect_transform.h"
#include "platform/render/animator.h"
#include "ui/show_node.h"

namespace Quenvo {

glm::vec2 VirtualStick::ToUnits(glm::vec2 position) const {
  const float w = static_cast<float>(plat::Screen::width());
  const float h = static_cast<float>(plat::Screen::height());
  // The canvas is not always the screen's height in 1920 units (taller phones,
  // a column in a landscape window, the safe area): the ring's parent knows.
  const plat::RectTransform* parent = virtualStickTransform ? virtualStickTransform->ParentRect() : nullptr;
  glm::vec2 local;
  if (parent && parent->ScreenPointToLocalPoint({position.x * w, position.y * h}, local)) return local - parent->rect().min();
  // Without a usable parent rect the height counts as 1920 units: on a 1080 x 2400 screen a unit
  // is 1.25 pixels, so x = 0.5 gives 432.
  const float unit = h / 1920.f;
  return {position.x * w / unit, position.y * h / unit};
}

void VirtualStick::SetOpacity(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

void VirtualStick::InactiveStick() {
  SetOpacity(kRestOpacity);
  if (virtualStickTransform) virtualStickTransform->SetAnchoredPosition(ToUnits({0.5f, kRestHeight}));
  if (stickTransform) stickTransform->SetAnchoredPosition(glm::vec2(0.f));
}

void VirtualStick::ActiveStick(glm::vec2 position) {
  SetOpacity(1.f);
  if (virtualStickTransform) virtualStickTransform->SetAnchoredPosition(ToUnits(position));
}

void VirtualStick::MoveStick(glm::vec2 position) {
  if (!virtualStickTransform || !stickTransform) return;
  const glm::vec2 q = ToUnits(position);
  const glm::vec2 b = virtualStickTransform->anchoredPosition();
  const float d = glm::distance(q, b);
  const float r = virtualStickTransform->size().x * 0.5f;
  glm::vec2 knob = q - b;
  // Shortens the offset to the radius but keeps its direction: with r = 100, an offset of (300,
  // 400) has d = 500 and becomes (60, 80).
  if (d > r) knob = knob * r / d;
  stickTransform->SetAnchoredPosition(knob);
}

void VirtualStick::Init(bool showTuto) {
  // Has to run before the full opacity below, since it sets the rest opacity.
  InactiveStick();
  if (!showTuto) return;
  SetOpacity(1.f);
  SetShown(handTuto, true);
  if (animator) animator->SetEnabled(true);
}

void VirtualStick::DisableAnimator() {
  SetShown(handTuto, false);
  if (animator) animator->SetEnabled(false);
  InactiveStick();
}

void VirtualStick::ShowVirtualStick(bool show) { SetShown(virtualStick, show); }

}  // namespace Quenvo
