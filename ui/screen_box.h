#pragma once
// Screen boxes for layouts that keep one thing from lying over another: the
// boxes come from RectTransform::PixelRectOf (pixels from the lower-left
// corner, for screen and world canvases alike); these grow and compare them.
#include "platform/gui/ui_rect.h"

namespace Quenvo {

inline plat::UIRect Grown(const plat::UIRect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2.f * by, r.height + 2.f * by};
}

inline bool Meet(const plat::UIRect& a, const plat::UIRect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

}  // namespace Quenvo
