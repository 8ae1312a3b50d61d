/*
 * Turns the chosen mode into four edge insets and stretches the node's rectangle by them. Inside
 * takes the canvas's safe-area insets as they are; the other modes measure how far the parent
 * falls short of the canvas or screen. Refit runs on enabling and in every late update.
 */
#include "ui/safe_area_fitter.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"

namespace Quenvo {

void SafeAreaFitter::Refit() {
  auto* rect = node().GetComponent<plat::RectTransform>();
  const plat::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!canvas || !canvas->isScreenSpace() || !plat::Engine::HasCurrent()) return;
  // Insets from the parent's edges, left, bottom, right, top.
  glm::vec4 insets(0.f);
  if (mode == Mode::Inside) {
    insets = canvas->SafeAreaInsets();
  } else if (const plat::RectTransform* parent = rect->ParentRect()) {
    const glm::ivec2 screen(plat::Screen::width(), plat::Screen::height());
    const plat::Canvas::Fit fit = canvas->FitScreen(screen);
    // The screen overhangs a column canvas on both sides.
    const glm::vec2 overhang = mode == Mode::FullScreen ? (glm::vec2(screen) / fit.scale - fit.size) * 0.5f : glm::vec2(0.f);
    const plat::UIRect p = parent->canvasRect();
    // Negative insets push the edges outward past the parent: one starting 40 units above the
    // canvas bottom gives a bottom inset of -40.
    insets = -glm::vec4(p.x + overhang.x, p.y + overhang.y, fit.size.x - p.x - p.width + overhang.x,
                        fit.size.y - p.y - p.height + overhang.y);
  }
  if (hasApplied_ && insets == applied_) return;
  hasApplied_ = true;
  applied_ = insets;
  rect->Stretch(insets.x, insets.y, insets.z, insets.w);
}

}  // namespace Quenvo
