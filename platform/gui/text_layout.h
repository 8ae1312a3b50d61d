#pragma once
// Text layout: breaking a UTF-8 string into lines that fit a width, and
// finding the largest font size at which it fits a box (best fit). All sizes
// are pixels; a Label converts from canvas units. Lines break at spaces and
// at '\n'; a word wider than the whole line is broken between characters.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class FontLibrary;

struct TextLine {
  std::string text;
  int width = 0;
};

struct TextLayout {
  int pixelSize = 0;
  bool bold = false;
  int lineStep = 0;    // baseline to baseline, line spacing applied
  int fontHeight = 0;  // height of one rendered line
  std::vector<TextLine> lines;
  int width = 0;   // widest line
  int height = 0;  // from the first line's top to the last line's bottom
  bool brokeWord = false;  // a word had to be split to fit
};

struct TextLayoutRequest {
  std::string_view text;
  int pixelSize = 16;
  bool bold = false;
  int maxWidth = 0;  // <= 0: no wrapping, only '\n' breaks
  float lineSpacing = 1.f;
};

void LayoutText(FontLibrary& fonts, const TextLayoutRequest& request, TextLayout& out);

// The largest pixel size in [minPixels, maxPixels] whose layout fits `box`
// (height always; width too, and without splitting words, when wrapping) and
// that layout in `out`; the smallest size when nothing fits.
int FitText(FontLibrary& fonts, TextLayoutRequest request, glm::ivec2 box, int minPixels, int maxPixels,
            TextLayout& out);

}  // namespace plat
