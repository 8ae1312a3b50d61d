#pragma once
// ToggleKnob: the knob of a sliding switch; it rests at the left of the track
// while the toggle is off and at the right while it is on.
#include "platform/core/component.h"

namespace plat {
class RectTransform;
class Toggle;
}  // namespace plat

namespace Quenvo {

class ToggleKnob : public plat::Component {
 public:
  plat::Toggle* toggle = nullptr;
  float travel = 50.f;  // from the track's centre, in reference units

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  plat::RectTransform* rect_ = nullptr;
};

}  // namespace Quenvo
