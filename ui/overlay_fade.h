#pragma once
// OverlayFade: the look of a dimming overlay's animator. The animator waits
// in "Shown" until its trigger "fade" sends it to "Fade", whose clip runs for
// the fade's length; while it plays, the overlay's group opacity goes from 1
// to 0. Showing the overlay again starts it opaque.
#include <string>

#include "platform/core/component.h"
#include "platform/render/animator.h"

namespace plat {
class CanvasGroup;
}

namespace Quenvo {

class OverlayFade : public plat::Component {
 public:
  static constexpr const char* kTrigger = "fade";
  static constexpr const char* kShownState = "Shown";
  static constexpr const char* kFadeState = "Fade";

  plat::Animator* animator = nullptr;   // on the same node when not set
  plat::CanvasGroup* group = nullptr;   // likewise

  // The overlays' shared controller: the fade lasts `seconds` of unscaled time.
  static plat::AnimatorControllerPtr Controller(float seconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace Quenvo
