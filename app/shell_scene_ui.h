#pragma once
// Small builders for the shell's interface layouts: a node with a rectangle,
// an image, a label, a button with a caption. Sizes and positions are canvas
// units of the 1080 x 1920 reference layout.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"

namespace shellui {

// Colours of the shell's look.
struct Palette {
  static constexpr glm::vec4 kInk{0.23f, 0.16f, 0.12f, 1.f};
  static constexpr glm::vec4 kCream{1.f, 0.96f, 0.88f, 1.f};
  static constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
  static constexpr glm::vec4 kGreen{0.30f, 0.73f, 0.39f, 1.f};
  static constexpr glm::vec4 kRed{0.90f, 0.33f, 0.24f, 1.f};
  static constexpr glm::vec4 kOrange{0.95f, 0.62f, 0.12f, 1.f};
  static constexpr glm::vec4 kGold{0.98f, 0.78f, 0.20f, 1.f};
  static constexpr glm::vec4 kBlue{0.24f, 0.55f, 0.90f, 1.f};
  static constexpr glm::vec4 kShade{0.f, 0.f, 0.f, 0.55f};
  static constexpr glm::vec4 kEarth{0.45f, 0.29f, 0.17f, 1.f};
  static constexpr glm::vec4 kDeepEarth{0.30f, 0.19f, 0.11f, 1.f};
};

// Anchored at one point of the parent (0..1 each way), `size` big, `offset` from that point.
plat::Node& Box(plat::Scene& s, const std::string& name, plat::Node& parent, glm::vec2 anchor, glm::vec2 size,
                glm::vec2 offset = {0.f, 0.f});
// Covering the parent, inset by the margins.
plat::Node& Fill(plat::Scene& s, const std::string& name, plat::Node& parent, float inset = 0.f);
plat::UIImage& Image(plat::Node& node, glm::vec4 colour, plat::ImageShape shape = plat::ImageShape::Rectangle);
plat::Label& Text(plat::Scene& s, const std::string& name, plat::Node& parent, glm::vec2 anchor, glm::vec2 size,
                  glm::vec2 offset, const std::string& text, float fontSize, glm::vec4 colour, bool bold = true);
// A rounded button with a centred caption.
plat::Button& CaptionButton(plat::Scene& s, const std::string& name, plat::Node& parent, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 offset, const std::string& caption, glm::vec4 colour,
                            float fontSize = 64.f);
// A screen-space canvas drawn in `order`.
plat::Node& CanvasRoot(plat::Scene& s, const std::string& name, plat::Node* parent, int order);

}  // namespace shellui
