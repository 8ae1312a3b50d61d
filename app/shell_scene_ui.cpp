/*
 * Turns short calls into nodes with their interface components attached. Box and Fill place a
 * rectangle, Image and Text put a graphic on it, and CaptionButton combines them; CanvasRoot makes
 * the top node they hang from. The returned references point at parts owned by the scene, so
 * callers adjust them in place.
 */
#include "app/shell_scene_ui.h"

#include "platform/gui/canvas.h"

namespace shellui {

plat::Node& Box(plat::Scene& s, const std::string& name, plat::Node& parent, glm::vec2 anchor, glm::vec2 size,
                glm::vec2 offset) {
  plat::Node& n = s.CreateNode(name, &parent);
  auto& rt = n.AddComponent<plat::RectTransform>();
  // Equal minimum and maximum anchors pin the rectangle to one point, so the size delta is its
  // actual size and does not follow the parent's.
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(offset);
  return n;
}

plat::Node& Fill(plat::Scene& s, const std::string& name, plat::Node& parent, float inset) {
  plat::Node& n = s.CreateNode(name, &parent);
  n.AddComponent<plat::RectTransform>().Stretch(inset, inset, inset, inset);
  return n;
}

plat::UIImage& Image(plat::Node& node, glm::vec4 colour, plat::ImageShape shape) {
  auto& image = node.AddComponent<plat::UIImage>();
  image.color = colour;
  image.shape = shape;
  return image;
}

plat::Label& Text(plat::Scene& s, const std::string& name, plat::Node& parent, glm::vec2 anchor, glm::vec2 size,
                  glm::vec2 offset, const std::string& text, float fontSize, glm::vec4 colour, bool bold) {
  auto& label = Box(s, name, parent, anchor, size, offset).AddComponent<plat::Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colour;
  label.bold = bold;
  label.bestFit = true;
  // Long text may shrink to fit, but only to half the asked size: 64 goes no lower than 32.
  label.minFontSize = fontSize * 0.5f;
  return label;
}

plat::Button& CaptionButton(plat::Scene& s, const std::string& name, plat::Node& parent, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 offset, const std::string& caption, glm::vec4 colour,
                            float fontSize) {
  plat::Node& n = Box(s, name, parent, anchor, size, offset);
  auto& face = Image(n, colour, plat::ImageShape::RoundedRectangle);
  // Follows the height, so a button 150 tall gets corners of 45.
  face.cornerRadius = size.y * 0.3f;
  // Darkens the colour only; alpha is put back to 1.
  face.outlineColor = glm::vec4(glm::vec3(colour) * 0.7f, 1.f);
  face.outlineWidth = 8.f;
  // Leaves 20 units free at each side and 10 above and below the caption.
  plat::Label& text = Text(s, "Caption", n, {0.5f, 0.5f}, size - glm::vec2(40.f, 20.f), {0.f, 0.f}, caption, fontSize,
                           Palette::kWhite);
  text.outlineColor = glm::vec4(glm::vec3(colour) * 0.55f, 1.f);
  text.outlineWidth = 4.f;
  auto& button = n.AddComponent<plat::Button>();
  // The face must exist before the button can point at it.
  button.targetGraphic = &face;
  return button;
}

plat::Node& CanvasRoot(plat::Scene& s, const std::string& name, plat::Node* parent, int order) {
  plat::Node& n = s.CreateNode(name, parent);
  n.AddComponent<plat::Canvas>().sortingOrder = order;
  return n;
}

}  // namespace shellui
