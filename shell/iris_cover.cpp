/*
 * Works out the ring's size and the content's opacity from the mask's current width and scale.
 */
#include "shell/iris_cover.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"

void IrisCover::Fit() {
  if (!mask || !ring) return;
  // A mask 400 wide at scale 0.5 gives radius 100; a negative result is held at 0.
  const float radius = std::max(0.f, mask->sizeDelta().x * 0.5f * mask->node().localScale().x);
  ring->ringThickness = reach;
  ring->rectTransform().SetSizeDelta(glm::vec2(2.f * (radius + reach)));
  // Fully transparent from radius 200 upwards, 0.75 at radius 50, opaque at 0.
  if (content) content->alpha = std::clamp(1.f - radius / 200.f, 0.f, 1.f);
}
