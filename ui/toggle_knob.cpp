#include "ui/toggle_knob.h"

#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/toggle.h"

namespace Quenvo {

void ToggleKnob::LateUpdate() {
  if (!toggle) return;
  auto* rect = node().GetComponent<plat::RectTransform>();
  const glm::vec2 at(toggle->isOn() ? travel : -travel, 0.f);
  if (rect && rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
}

}  // namespace Quenvo
