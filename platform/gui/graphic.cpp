/*
 * Gives a graphic its rectangle, added on waking or when asked for, and its final colour.
 */
#include "platform/gui/graphic.h"

#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_draw_item.h"

namespace plat {

RectTransform& Graphic::rectTransform() const {
  if (auto* rt = node().GetComponent<RectTransform>()) return *rt;
  return node().AddComponent<RectTransform>();
}

void Graphic::Awake() { rectTransform(); }

glm::vec4 Graphic::DrawColor(const UIDrawItem& item) const {
  glm::vec4 c = color * tint_;
  // Opacity touches alpha alone; red, green and blue are not premultiplied here.
  c.a *= item.alpha;
  return c;
}

}  // namespace plat
