/*
 * Drives the curtain's alpha from the fade curve, one step per frame. FadeOut and FadeIn share one
 * routine and differ only in the direction of the alpha and in whether the curtain is switched off
 * afterwards.
 */
#include "ui/screen_fade.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/gui/raw_image.h"

namespace Quenvo {

void ScreenFade::Awake() {
  ScreenUI::Awake();
  if (!fadeImage && parentGO) fadeImage = parentGO->GetComponentInChildren<plat::RawImage>(true);
}

plat::Routine ScreenFade::FadeOut(float duration, glm::vec4 c) { return Fade(duration, c, true); }
plat::Routine ScreenFade::FadeIn(float duration, glm::vec4 c) { return Fade(duration, c, false); }

void ScreenFade::SetAlpha(glm::vec4 c, float alpha) {
  // Only the colour's red, green and blue count; the fade owns the alpha.
  if (fadeImage) fadeImage->color = glm::vec4(c.r, c.g, c.b, alpha);
}

plat::Routine ScreenFade::Fade(float duration, glm::vec4 c, bool cover) {
  const float start = plat::Time::unscaledTime();
  if (parentGO) parentGO->SetActive(true);
  for (;;) {
    const float now = plat::Time::unscaledTime();
    // A zero duration leaves before the division below and goes straight to the end state.
    if (!(now < start + duration)) break;
    const float k = std::clamp(fadeCurve.Evaluate((now - start) / duration), 0.f, 1.f);
    SetAlpha(c, cover ? k : 1.f - k);
    co_await plat::NextFrame();
  }
  // Sets the exact end value, wherever the curve or the last frame stopped.
  SetAlpha(c, cover ? 1.f : 0.f);
  if (!cover && parentGO) parentGO->SetActive(false);
}

}  // namespace Quenvo
