#pragma once
// Where an interface rectangle lands on the screen, for layouts that keep
// one thing from lying over another: the axis-aligned hull of its corners,
// in pixels from the lower-left corner, for screen and world canvases alike.
#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_projection.h"
#include "platform/gui/ui_rect.h"

namespace Quenvo {

// `local` is a rectangle in `rt`'s local units (its rect(), a label's textRect()).
inline plat::UIRect ScreenBox(const plat::RectTransform& rt, const plat::UIRect& local) {
  const glm::mat4 toClip = rt.ToClipMatrix();
  const glm::ivec2 screen(plat::Screen::width(), plat::Screen::height());
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2 c : {local.min(), glm::vec2(local.max().x, local.y), local.max(), glm::vec2(local.x, local.max().y)}) {
    const glm::vec2 p = plat::ClipToPixel(toClip, c, screen);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

inline plat::UIRect Grown(const plat::UIRect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2.f * by, r.height + 2.f * by};
}

inline bool Meet(const plat::UIRect& a, const plat::UIRect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

}  // namespace Quenvo
