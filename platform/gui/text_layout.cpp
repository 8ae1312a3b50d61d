/*
 * Breaks text into lines and searches for the largest size that fits. LayoutText splits at
 * newlines and hands each paragraph to LineBreaker, which fills lines greedily by measuring
 * candidates and appends them to the output. FitText runs LayoutText once per size it tries,
 * reusing the same output object.
 */
#include "platform/gui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/font_library.h"

namespace plat {
namespace {

// Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte character at i gives i + 2 and
// is never cut in half.
std::size_t NextCodePoint(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

class LineBreaker {
 public:
  LineBreaker(FontLibrary& fonts, const TextLayoutRequest& r, TextLayout& out) : fonts_(fonts), r_(r), out_(out) {}

  void Paragraph(std::string_view para) {
    if (r_.maxWidth <= 0) {
      Push(std::string(para));
      return;
    }
    std::string current;
    std::size_t i = 0;
    // The end of the paragraph sets i to size + 1, which ends the loop; i == size is still valid
    // and yields an empty word.
    while (i <= para.size()) {
      const std::size_t end = std::min(para.find(' ', i), para.size());
      const std::string_view word = para.substr(i, end - i);
      i = end + 1;
      // Runs of spaces collapse to one when wrapping; without wrapping the paragraph is kept as it
      // is.
      if (word.empty()) continue;
      std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
      if (Width(candidate) <= r_.maxWidth) {
        current = std::move(candidate);
        continue;
      }
      if (!current.empty()) Push(std::move(current));
      current.clear();
      if (Width(word) <= r_.maxWidth) {
        current.assign(word);
        continue;
      }
      // A word wider than the line: as many characters per line as fit (at least one).
      out_.brokeWord = true;
      std::size_t start = 0;
      while (start < word.size()) {
        std::size_t cut = NextCodePoint(word, start);
        while (cut < word.size()) {
          const std::size_t next = NextCodePoint(word, cut);
          if (Width(word.substr(start, next - start)) > r_.maxWidth) break;
          cut = next;
        }
        // The tail stays open as the current line, so following words can join it. If four
        // characters fit, "abcdefghij" pushes "abcd" and "efgh" and keeps "ij".
        if (cut >= word.size()) {
          current.assign(word.substr(start));
          break;
        }
        Push(std::string(word.substr(start, cut - start)));
        start = cut;
      }
    }
    // Pushed even when empty, so a blank paragraph still takes up a line.
    Push(std::move(current));
  }

 private:
  int Width(std::string_view s) { return fonts_.Measure(s, r_.pixelSize, r_.bold).x; }
  void Push(std::string line) {
    const int w = line.empty() ? 0 : Width(line);
    out_.width = std::max(out_.width, w);
    out_.lines.push_back(TextLine{std::move(line), w});
  }

  FontLibrary& fonts_;
  const TextLayoutRequest& r_;
  TextLayout& out_;
};

}  // namespace

void LayoutText(FontLibrary& fonts, const TextLayoutRequest& r, TextLayout& out) {
  out.pixelSize = std::max(1, r.pixelSize);
  out.bold = r.bold;
  out.lines.clear();
  out.width = 0;
  out.height = 0;
  out.brokeWord = false;
  out.fontHeight = fonts.FontHeight(out.pixelSize, r.bold);
  out.lineStep = static_cast<int>(std::lround(fonts.LineSkip(out.pixelSize, r.bold) * r.lineSpacing));
  // Empty text has no lines and no height, but the font metrics above are already set.
  if (r.text.empty()) return;
  // The breaker measures with the request's own size, so it gets a copy holding the clamped one.
  TextLayoutRequest sized = r;
  sized.pixelSize = out.pixelSize;
  LineBreaker breaker(fonts, sized, out);
  std::size_t i = 0;
  // A trailing newline adds an empty last line: "a\n" gives two lines.
  while (i <= r.text.size()) {
    const std::size_t end = std::min(r.text.find('\n', i), r.text.size());
    breaker.Paragraph(r.text.substr(i, end - i));
    i = end + 1;
  }
  const int n = static_cast<int>(out.lines.size());
  // Three lines with a step of 20 and a font height of 24 take 2 * 20 + 24 = 64 pixels.
  out.height = n > 0 ? (n - 1) * out.lineStep + out.fontHeight : 0;
}

int FitText(FontLibrary& fonts, TextLayoutRequest r, glm::ivec2 box, int minPixels, int maxPixels, TextLayout& out) {
  minPixels = std::max(1, minPixels);
  maxPixels = std::max(minPixels, maxPixels);
  int laidOut = 0;  // the size `out` holds
  const auto fits = [&](int px) {
    r.pixelSize = px;
    LayoutText(fonts, r, out);
    laidOut = px;
    if (out.height > box.y) return false;
    // With wrapping, maxWidth already bounds the lines and box.x is not consulted; a split word is
    // what rules the size out.
    return r.maxWidth > 0 ? !out.brokeWord : out.width <= box.x;
  };
  int lo = minPixels, hi = maxPixels, best = minPixels;
  // Binary search, which relies on every size below a fitting one fitting too. From 10 to 40 it
  // tries 25, then 33 if that fits or 17 if not.
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // When the search's last try was the best size, `out` already holds its layout.
  if (laidOut != best) {
    r.pixelSize = best;
    LayoutText(fonts, r, out);
  }
  return best;
}

}  // namespace plat
