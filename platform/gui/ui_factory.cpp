/*
 * Builds interface nodes from code, each helper resting on a simpler one: a button starts as an
 * image, and an image as a placed rectangle. The RectSpec is applied to the new RectTransform
 * before any graphic is added. Callers get a reference to the new node or component and can go on
 * adjusting it.
 */
#include "platform/gui/ui_factory.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"

namespace plat {
namespace {
void Apply(RectTransform& rt, const RectSpec& s) {
  rt.SetAnchors(s.anchorMin, s.anchorMax);
  rt.SetPivot(s.pivot);
  rt.SetSizeDelta(s.size);
  rt.SetAnchoredPosition(s.position);
}
}  // namespace

RectSpec Stretched(float left, float bottom, float right, float top) {
  RectSpec s;
  s.anchorMin = glm::vec2(0.f);
  s.anchorMax = glm::vec2(1.f);
  // With the anchors on the parent's corners, the size delta is what the parent's size loses, and
  // the position shifts the centred pivot. In a parent 200 wide, insets of 30 left and 10 right
  // give -40 and +10: 160 wide, from 30 to 190.
  s.size = glm::vec2(-(left + right), -(bottom + top));
  s.position = glm::vec2((left - right) * 0.5f, (bottom - top) * 0.5f);
  return s;
}

Node& CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  Node& n = scene.CreateNode(name);
  n.AddComponent<RectTransform>();
  n.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return n;
}

Node& CreateRect(Node& parent, const std::string& name, const RectSpec& placement) {
  Node& n = parent.scene().CreateNode(name, &parent);
  Apply(n.AddComponent<RectTransform>(), placement);
  return n;
}

UIImage& CreateImage(Node& parent, const std::string& name, const RectSpec& placement, const glm::vec4& color) {
  UIImage& img = CreateRect(parent, name, placement).AddComponent<UIImage>();
  img.color = color;
  return img;
}

Label& CreateLabel(Node& parent, const std::string& name, const std::string& text, float fontSize,
                   const RectSpec& placement, const glm::vec4& color) {
  Label& l = CreateRect(parent, name, placement).AddComponent<Label>();
  l.text = text;
  l.fontSize = fontSize;
  l.color = color;
  return l;
}

Button& CreateButton(Node& parent, const std::string& name, const std::string& text, const RectSpec& placement,
                     const glm::vec4& color, const glm::vec4& textColor) {
  UIImage& img = CreateImage(parent, name, placement, color);
  img.shape = ImageShape::RoundedRectangle;
  // A quarter of the shorter side: 45 for a 500 x 180 button.
  img.cornerRadius = 0.25f * std::min(placement.size.x, placement.size.y);
  Button& b = img.node().AddComponent<Button>();
  b.targetGraphic = &img;
  if (!text.empty()) {
    // The font size follows the height, 81 for a height of 180.
    Label& l = CreateLabel(img.node(), "Label", text, 0.45f * placement.size.y, Stretched(16.f, 8.f, 16.f, 8.f), textColor);
    l.bold = true;
    l.bestFit = true;
    l.wrap = false;
  }
  return b;
}

}  // namespace plat
