/*
 * Creates interface elements with a shared look on top of the platform's own factory functions.
 * Each builder creates its element under the given parent, sets the style fields and returns a
 * reference for further changes. CaptionButton builds on Button, and Button adds the click sound,
 * so both kinds of button make it without any call from outside.
 */
#include "ui/ui_style.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_image.h"
#include "sdk/services/sound_manager.h"
#include "ui/safe_area_fitter.h"

namespace Quenvo {

// Equal anchors pin the box to one point of the parent, and the centred pivot makes `offset` run
// from that point to the middle of the box.
plat::RectSpec UIStyle::At(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = glm::vec2(0.5f), .position = offset, .size = size};
}

plat::Label& UIStyle::Text(plat::Node& parent, const std::string& name, const std::string& text, float size,
                           const plat::RectSpec& placement, glm::vec4 color) {
  plat::Label& label = plat::CreateLabel(parent, name, text, size, placement, color);
  label.bold = true;
  label.outlineColor = kInk;
  // The outline grows with the text but never drops below 3: size 40 gives 3 rather than 2.4, and
  // size 100 gives 6.
  label.outlineWidth = std::max(3.f, size * 0.06f);
  label.bestFit = true;
  // Text already smaller than the usual floor keeps its own size as the minimum, so the minimum
  // never exceeds the starting size.
  label.minFontSize = std::min(size, kSmallSize * 0.75f);
  return label;
}

plat::Button& UIStyle::Button(plat::Node& parent, const std::string& name, const plat::RectSpec& placement,
                              glm::vec4 color) {
  plat::Button& button = plat::CreateButton(parent, name, "", placement, color);
  // The image is used unchecked, so CreateButton has to put one on the button's node. A 300 by 120
  // button gets a radius of 36, and a 400 by 200 one is held at 44.
  auto* image = button.node().GetComponent<plat::UIImage>();
  // Stretched buttons have no size of their own yet to take a radius from.
  image->cornerRadius = placement.size.x > 0.f && placement.size.y > 0.f ? std::min(44.f, 0.3f * std::min(placement.size.x, placement.size.y)) : 44.f;
  image->outlineColor = kInk;
  image->outlineWidth = 7.f;
  ClickSound(button);
  return button;
}

plat::Button& UIStyle::CaptionButton(plat::Node& parent, const std::string& name, const std::string& caption,
                                     const plat::RectSpec& placement, glm::vec4 color, glm::vec4 textColor) {
  plat::Button& button = Button(parent, name, placement, color);
  // The caption size follows the button's height, up to 90: a height of 120 gives 50.4, and 240
  // would give 100.8 and is capped. The placement therefore needs a real height here, not a
  // stretched one.
  plat::Label& label = plat::CreateLabel(button.node(), "Label", caption, std::min(0.42f * placement.size.y, 90.f),
                                         plat::Stretched(24.f, 12.f, 24.f, 12.f), textColor);
  label.bold = true;
  label.bestFit = true;
  // With wrapping off, a long caption shrinks on one line, down to the minimum size, instead of
  // breaking.
  label.wrap = false;
  label.minFontSize = kSmallSize * 0.75f;
  return button;
}

plat::UIImage& UIStyle::CoinIcon(plat::Node& parent, const std::string& name, const plat::RectSpec& placement) {
  plat::UIImage& coin = plat::CreateImage(parent, name, placement, kCoin);
  coin.shape = plat::ImageShape::Coin;
  // The icon is decoration and must not take taps meant for what lies under it.
  coin.raycastTarget = false;
  return coin;
}

plat::UIImage& UIStyle::Panel(plat::Node& parent, const std::string& name, const plat::RectSpec& placement,
                              glm::vec4 color) {
  plat::UIImage& panel = plat::CreateImage(parent, name, placement, color);
  panel.shape = plat::ImageShape::RoundedRectangle;
  panel.cornerRadius = 48.f;
  panel.outlineColor = glm::vec4(1.f, 1.f, 1.f, 0.18f);
  panel.outlineWidth = 6.f;
  return panel;
}

plat::UIImage& UIStyle::Blocker(plat::Node& parent, const std::string& name, glm::vec4 color) {
  plat::UIImage& dim = plat::CreateImage(parent, name, plat::Stretched(), color);
  // The dimmer has to take pointer hits itself, as that is what keeps taps from the controls
  // beneath.
  dim.raycastTarget = true;
  dim.node().AddComponent<SafeAreaFitter>().mode = SafeAreaFitter::Mode::FullScreen;
  return dim;
}

void UIStyle::ClickSound(plat::Button& button) {
  // The button is its own subscription key, and the handler captures nothing. Calling this again
  // on a button made by Button would subscribe the sound a second time.
  button.onClick.Subscribe(&button, [] { SoundManager::PlaySoundEffect("Button"); });
}

}  // namespace Quenvo
