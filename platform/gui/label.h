#pragma once
// Label: a text graphic. The string is UTF-8; sizes are canvas units and are
// rasterised at the canvas's pixel density, so text stays crisp on any
// screen. Lines wrap at the rectangle's width when `wrap` is on; with
// `bestFit` the size shrinks from fontSize down to minFontSize until the text
// fits the rectangle. The outline is drawn around the glyphs.
//
// Layout is cached and redone only when the text, the style or the rectangle
// changes; each line is rasterised once per string and style by the renderer,
// colours excepted, so fading or recolouring a label costs nothing. The
// layout queries below work headless (no window, no GL).
//
// Labels are not raycast targets by default: text inside a button leaves the
// hit to the button's image, and floating numbers never swallow touches.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/graphic.h"
#include "platform/gui/text_layout.h"
#include "platform/gui/text_line_key.h"
#include "platform/gui/ui_rect.h"

namespace plat {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }

  std::string text;
  float fontSize = 48.f;  // canvas units; the largest size tried with bestFit
  bool bold = false;
  TextAlign alignment = TextAlign::MiddleCenter;
  glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
  float outlineWidth = 0.f;  // canvas units, 0 for none
  bool wrap = true;
  bool bestFit = false;
  float minFontSize = 12.f;
  float lineSpacing = 1.f;

  void SetText(std::string_view s) {
    if (text != s) text.assign(s);
  }

  // The current layout (pixels, at the canvas's density).
  const TextLayout& layout();
  int lineCount() { return static_cast<int>(layout().lines.size()); }
  // The size used after best fit, in canvas units.
  float resolvedFontSize();
  // The laid-out text block, in canvas units.
  glm::vec2 textSize();
  // The width the text would take on one line at fontSize, in canvas units.
  float preferredWidth();
  // Where the text's lines are drawn, as one box in the node's local units, outline
  // included (an empty box at the rectangle's centre for no text).
  UIRect textRect();
  // Whether the laid-out text stays inside the rectangle, every word whole: false
  // when even the smallest best-fit size overflows or a word had to be split.
  bool TextFits();

  void Populate(UIMesh& mesh, const UIDrawItem& item) override;

 private:
  struct LayoutKey {
    std::string text;
    int maxPixels = 0;
    int minPixels = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    int outlinePixels = 0;
    float lineSpacing = 1.f;
    bool bold = false;
    bool wrap = false;
    bool bestFit = false;
    bool operator==(const LayoutKey&) const = default;
  };
  const TextLayout& LayoutAt(float pixelsPerUnit);
  bool KeyMatches(float ppu, glm::ivec2 box) const;

  LayoutKey key_;
  bool hasLayout_ = false;
  float layoutPixelsPerUnit_ = 1.f;
  TextLayout layout_;
  std::vector<TextLineKey> lineKeys_;  // the renderer's texture keys, one per line
};

}  // namespace plat
