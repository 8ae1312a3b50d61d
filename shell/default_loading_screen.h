#pragma once
// DefaultLoadingScreen: an iris. The mask is the round opening through which
// the game is seen; appearing shrinks it from maxScale to nothing, covering the
// screen, and disappearing opens it again. Both follow the time scale, so a
// paused game holds the animation.
#include "platform/publisher/loading_screen.h"

namespace plat {
class RectTransform;
}

class DefaultLoadingScreen : public plat::LoadingScreen {
 public:
  plat::RectTransform* mask = nullptr;
  float animationTime = 0.5f;
  float maxScale = 5.f;

 protected:
  plat::Routine FadeIn() override;
  plat::Routine FadeOut() override;

 private:
  void SetMaskScale(float scale);
};
