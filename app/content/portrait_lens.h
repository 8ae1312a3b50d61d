#pragma once
// PortraitLens: keeps the whole width of the board and the pit in view on any
// phone held upright. The camera's field of view is vertical; on a screen
// narrower than 9:16 it opens up so that the horizontal view stays that of a
// 9:16 screen, and the board sits a little higher above the buy buttons.
// The lens is set after each frame's updates, before the frame is drawn.
#include "platform/core/component.h"

namespace plat {
class Camera;
}

class PortraitLens : public plat::Component {
 public:
  float referenceFieldOfView = 60.f;      // vertical, degrees, on the reference screen
  float referenceAspect = 9.f / 16.f;     // width over height

  // The vertical field of view for a screen of this aspect.
  float FieldOfViewFor(float aspect) const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply();
  plat::Camera* camera_ = nullptr;
  float appliedAspect_ = 0.f;
};
