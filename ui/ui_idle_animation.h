#pragma once
// UIIdleAnimation: makes a text blink by driving its alpha from a curve that
// ping-pongs over game time with a period of one.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/tween/animation_curve.h"

namespace plat {
class Label;
}

namespace Quenvo {

class UIIdleAnimation : public plat::Component {
 public:
  plat::AnimationCurve curve;
  plat::Label* textToBlink = nullptr;        // used when set
  plat::Label* styledTextToBlink = nullptr;  // otherwise this one
  glm::vec4 textColor{1.f};                  // remembered at creation

 protected:
  void Awake() override;
  void Update() override;

 private:
  plat::Label* Target() const { return textToBlink ? textToBlink : styledTextToBlink; }
};

}  // namespace Quenvo
