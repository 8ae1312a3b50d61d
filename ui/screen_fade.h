#pragma once
// ScreenFade: the full-screen curtain. It fades a flat colour in over the
// screen or out of it on the unscaled frame clock, so a paused or slowed game
// still fades at its normal pace.
#include <glm/glm.hpp>

#include "platform/core/routine.h"
#include "platform/tween/animation_curve.h"
#include "ui/screen_ui.h"

namespace plat {
class RawImage;
}

namespace Quenvo {

class ScreenFade : public ScreenUI {
 public:
  plat::AnimationCurve fadeCurve;  // normalised time to fade progress
  plat::RawImage* fadeImage = nullptr;  // taken from the content root at creation when not set

  // Covers the screen: c goes from transparent to opaque, and stays.
  plat::Routine FadeOut(float duration, glm::vec4 c);
  // Uncovers it: c goes from opaque to transparent, then the curtain is hidden.
  plat::Routine FadeIn(float duration, glm::vec4 c);

 protected:
  void Awake() override;

 private:
  plat::Routine Fade(float duration, glm::vec4 c, bool cover);
  void SetAlpha(glm::vec4 c, float alpha);
};

}  // namespace Quenvo
