/*
 * Sets the knob's x to plus or minus travel and its y to 0 after each frame's updates, writing
 * only when the position differs.
 */
#include "ui/toggle_knob.h"

#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/toggle.h"

namespace Quenvo {

void ToggleKnob::Awake() { rect_ = node().GetComponent<plat::RectTransform>(); }

void ToggleKnob::LateUpdate() {
  if (!toggle || !rect_) return;
  const glm::vec2 at(toggle->isOn() ? travel : -travel, 0.f);
  if (rect_->anchoredPosition() != at) rect_->SetAnchoredPosition(at);
}

}  // namespace Quenvo
