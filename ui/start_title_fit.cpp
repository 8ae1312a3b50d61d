/*
 * Sets a node's height and vertical position from the canvas height and the top and bottom
 * safe-area insets. Positions are worked out upwards from the canvas's lower edge and turned into
 * an offset from the safe area's top only at the end. The work is skipped while those three inputs
 * equal the last ones applied, so changing the public figures alone does not redo the fit.
 */
#include "ui/start_title_fit.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"

namespace Quenvo {

void StartTitleFit::Refit() {
  auto* rect = node().GetComponent<plat::RectTransform>();
  const plat::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!canvas || !canvas->isScreenSpace() || !plat::Engine::HasCurrent()) return;
  const float height = canvas->FitScreen({plat::Screen::width(), plat::Screen::height()}).size.y;
  const glm::vec4 insets = canvas->SafeAreaInsets();  // left, bottom, right, top
  const glm::vec3 key(height, insets.w, insets.y);
  if (key == applied_) return;
  applied_ = key;

  // Heights from the canvas's lower edge.
  const float safeTop = height - insets.w;
  const float bandTop = safeTop - bandTopFromTop;
  const float bandBottom = height * 0.5f + bandBottomFromMiddle;
  float centre = safeTop - usualCentreFromTop;
  float boxHeight = usualHeight;
  // With height 1920, top inset 100 and no outline, the band runs from 1280 to 1376 and the usual
  // box would reach down to 1200. The margin is 2, so the box becomes 92 high, centred on 1328,
  // and the anchored y is 1328 - 1820 = -492.
  if (centre - usualHeight * 0.5f < bandBottom) {
    // A shrunk text fills its box, and its outline is drawn outside it.
    const auto* label = node().GetComponent<plat::Label>();
    const float margin = (label ? label->outlineWidth : 0.f) + gap;
    boxHeight = std::clamp(bandTop - bandBottom - 2.f * margin, minHeight, usualHeight);
    centre = bandBottom + margin + boxHeight * 0.5f;
  }
  rect->SetSizeWithCurrentAnchors(plat::RectTransform::Axis::Vertical, boxHeight);
  rect->SetAnchoredPosition({rect->anchoredPosition().x, centre - safeTop});
}

}  // namespace Quenvo
