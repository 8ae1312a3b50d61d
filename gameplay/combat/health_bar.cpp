/*
 * Keeps the raw value; only the displayed fill is clamped.
 */
#include "gameplay/combat/health_bar.h"

#include <algorithm>

#include "platform/gui/ui_image.h"

void HealthBar::SetValue(float value) {
  value_ = value;
  if (fill) fill->fillAmount = std::clamp(value, 0.f, 1.f);
}
