#pragma once
// VirtualJoystickData: a shared input asset between an on-screen stick and
// whatever it steers, so the two never hold references to each other. The
// stick writes its deflection; readers poll it or hear every change.
#include <glm/glm.hpp>

#include "platform/core/event.h"

namespace plat {

class VirtualJoystickData {
 public:
  // Raised with the new deflection whenever it changes.
  Event<glm::vec2> OnValueChanged{"VirtualJoystickData.OnValueChanged"};

  // The stick's deflection, each axis -1..1.
  glm::vec2 joystick() const { return joystick_; }
  void SetJoystick(glm::vec2 value);

 private:
  glm::vec2 joystick_{0.f};
};

}  // namespace plat
