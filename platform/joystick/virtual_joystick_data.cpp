/*
 * Stores a changed deflection before raising the event, so handlers that poll see the new value.
 */
#include "platform/joystick/virtual_joystick_data.h"

namespace plat {

void VirtualJoystickData::SetJoystick(glm::vec2 value) {
  if (value == joystick_) return;
  joystick_ = value;
  OnValueChanged.Raise(joystick_);
}

}  // namespace plat
