#pragma once
// The screens' look: palette, text sizes and the few widget shapes every
// screen is made of, on top of the toolkit's factories. Sizes are reference
// units of the 1080 x 1920 portrait layout; touch targets stay at least 150
// units tall (about a centimetre on a phone) and body text at least 44.
#include <glm/glm.hpp>
#include <string>

#include "platform/gui/ui_factory.h"

namespace plat {
class Button;
class Label;
class Node;
class UIImage;
}  // namespace plat

namespace Quenvo {

struct UIStyle {
  // The bottom strip kept for the advertising banner, at 1920 units high.
  static constexpr float kBannerHeight = 206.f;

  static constexpr glm::vec4 kInk{0.13f, 0.10f, 0.16f, 1.f};        // outlines and dark text
  static constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
  static constexpr glm::vec4 kPanel{0.18f, 0.16f, 0.27f, 1.f};      // popups
  static constexpr glm::vec4 kPill{0.10f, 0.09f, 0.16f, 0.62f};     // counters over the scene
  static constexpr glm::vec4 kDim{0.f, 0.f, 0.f, 0.55f};            // behind popups
  static constexpr glm::vec4 kPlay{1.f, 0.78f, 0.18f, 1.f};
  static constexpr glm::vec4 kGo{0.36f, 0.82f, 0.38f, 1.f};
  static constexpr glm::vec4 kCoin{1.f, 0.80f, 0.16f, 1.f};
  static constexpr glm::vec4 kTrack{0.12f, 0.11f, 0.18f, 0.85f};
  static constexpr glm::vec4 kFill{0.42f, 0.90f, 0.36f, 1.f};
  static constexpr glm::vec4 kMuted{0.55f, 0.55f, 0.62f, 1.f};
  static constexpr glm::vec4 kDanger{0.93f, 0.36f, 0.32f, 1.f};

  static constexpr float kTitleSize = 120.f;
  static constexpr float kHeadingSize = 84.f;
  static constexpr float kBodySize = 56.f;
  static constexpr float kSmallSize = 44.f;

  // A rectangle of `size` whose pivot sits at `anchor` of the parent, moved by `offset`.
  static plat::RectSpec At(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);

  // White bold text with a dark outline, readable over the 3D scene.
  static plat::Label& Text(plat::Node& parent, const std::string& name, const std::string& text, float size,
                           const plat::RectSpec& placement, glm::vec4 color = kWhite);
  // A rounded button with a dark rim and no text.
  static plat::Button& Button(plat::Node& parent, const std::string& name, const plat::RectSpec& placement,
                              glm::vec4 color);
  // A rounded button with a centred bold caption in a child named "Label".
  static plat::Button& CaptionButton(plat::Node& parent, const std::string& name, const std::string& caption,
                                     const plat::RectSpec& placement, glm::vec4 color, glm::vec4 textColor = kInk);
  // A coin drawn with the toolkit's coin shape.
  static plat::UIImage& CoinIcon(plat::Node& parent, const std::string& name, const plat::RectSpec& placement);
  // A rounded panel with a light rim.
  static plat::UIImage& Panel(plat::Node& parent, const std::string& name, const plat::RectSpec& placement,
                              glm::vec4 color = kPanel);
  // A full-screen dimmer that takes the touches meant for what lies under a popup.
  static plat::UIImage& Blocker(plat::Node& parent, const std::string& name, glm::vec4 color = kDim);
  // Plays the sound table's "Button" effect on every click of the button.
  static void ClickSound(plat::Button& button);
};

}  // namespace Quenvo
