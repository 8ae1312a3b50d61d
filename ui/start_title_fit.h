#pragma once
// StartTitleFit: keeps the start screen's title in the band between the level
// line, which hangs from the top of the safe area, and the play invitation,
// which is placed from the middle of the canvas with the board. A notch or a
// gesture bar pushes the first down and leaves the second where it is, so on
// a short phone with a deep top inset the band gets narrower than the title's
// own box: the title then moves up towards the level line and, when even that
// is not enough, takes the whole band and its text shrinks (the label's best
// fit). Where its usual place is clear of the invitation it stays there.
//
// All figures are canvas units; the node hangs from the top of a safe-area
// fitted parent. The fit is redone whenever the screen or its insets change.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace Quenvo {

class StartTitleFit : public plat::Component {
 public:
  float usualCentreFromTop = 545.f;  // below the safe area's top edge
  float usualHeight = 150.f;
  float bandTopFromTop = 444.f;        // the level line's lower edge, outline included, below the safe area's top
  float bandBottomFromMiddle = 320.f;  // the invitation's upper edge, above the canvas's middle
  float gap = 2.f;                     // kept clear at both edges of the band
  float minHeight = 60.f;              // never thinner than this, whatever the band

  void Refit();

 protected:
  void OnEnable() override { Refit(); }
  void LateUpdate() override { Refit(); }

 private:
  glm::vec3 applied_{-1.f};  // canvas height, top and bottom insets of the last fit
};

}  // namespace Quenvo
