#include "ui/dig_meter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "sdk/localization/language_manager.h"
#include "ui/hud_texts.h"
#include "ui/label_writer.h"
#include "ui/show_node.h"

namespace Quenvo {

std::int64_t DigMeter::Percent(float share) {
  if (!(share > 0.f)) return 0;  // NaN too
  return std::min<std::int64_t>(100, static_cast<std::int64_t>(std::floor(share * 100.f + 1e-3f)));
}

void DigMeter::Init(float threshold) {
  threshold_ = std::isfinite(threshold) ? threshold : 0.f;
  markShare_ = std::clamp(threshold_, 0.f, 1.f);
  SetShown(root, true);
  if (mark && track) {
    // The mark's x is a share of the track's width from its left end.
    const float width = track->size().x;
    mark->SetAnchoredPosition({width * (markShare_ - 0.5f), mark->anchoredPosition().y});
  }
  shownPercent_ = -1;
  SetProgression(0.f);
}

void DigMeter::SetProgression(float progression) {
  const float dug = progression * threshold_;
  dug_ = std::isfinite(dug) ? std::clamp(dug, 0.f, 1.f) : 0.f;
  if (fill) fill->fillAmount = dug_;
  const std::int64_t percent = Percent(dug_);
  if (percent == shownPercent_) return;  // the text is rewritten only when the figure changes
  shownPercent_ = percent;
  LabelWriter::Formatted(dugText, LanguageManager::GetText(HudTexts::kDugShare), percent);
}

void DigMeter::Hide() { SetShown(root, false); }

}  // namespace Quenvo
