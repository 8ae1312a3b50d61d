/*
 * Keeps the insets the page reports in CSS pixels until the frame loop collects them. Set only
 * stores the values and raises a flag; Apply does the conversion, when that flag is up or the
 * screen size differs from the last one it saw.
 */
#include "web/src/page_safe_area.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace {

// A CSS length in the canvas's pixels; nonsense from the page counts as none,
// and no inset reaches past the canvas.
int ToPixels(double css, double pixelsPerCss, int limit) {
  if (!std::isfinite(css) || css <= 0.0) return 0;
  // Rounds up, so 47 CSS pixels at a scale of 2.625 (123.375) give 124. The small subtraction
  // keeps a product a hair above a whole number from gaining a pixel.
  const double px = std::ceil(css * pixelsPerCss - 1e-6);
  return static_cast<int>(std::clamp(px, 0.0, static_cast<double>(limit)));
}

}  // namespace

PageSafeArea& PageSafeArea::Page() {
  static PageSafeArea page;
  return page;
}

void PageSafeArea::Set(double top, double bottom, double left, double right, double cssWidth, double cssHeight) {
  top_ = top;
  bottom_ = bottom;
  left_ = left;
  right_ = right;
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  changed_ = true;
}

void PageSafeArea::Apply(plat::Engine& engine) {
  const int w = engine.screenWidth(), h = engine.screenHeight();
  if (!changed_ && w == appliedWidth_ && h == appliedHeight_) return;
  changed_ = false;
  appliedWidth_ = w;
  appliedHeight_ = h;
  // Written as a negated test so that NaN is refused too. The engine's insets then stay as they
  // were.
  if (!(cssWidth_ > 0.0 && cssHeight_ > 0.0 && std::isfinite(cssWidth_) && std::isfinite(cssHeight_))) return;
  const double sx = w / cssWidth_, sy = h / cssHeight_;
  // Capping each side at half the screen keeps opposite insets from overlapping.
  engine.SetSafeAreaInsets({ToPixels(top_, sy, h / 2), ToPixels(bottom_, sy, h / 2), ToPixels(left_, sx, w / 2),
                            ToPixels(right_, sx, w / 2)});
}

extern "C" EMSCRIPTEN_KEEPALIVE void burrowers_set_safe_area(double top, double bottom, double left, double right,
                                                             double cssWidth, double cssHeight) {
  PageSafeArea::Page().Set(top, bottom, left, right, cssWidth, cssHeight);
}
