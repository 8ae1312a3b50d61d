/*
 * Turns pointer positions into a stick deflection. Press and drag both run through FollowPointer,
 * which scales and limits the offset; SetInput then moves the knob and hands each change to the
 * shared output. Update and OnDisable use the same path to bring the stick back to zero.
 */
#include "platform/joystick/joystick.h"

#include "platform/gui/rect_transform.h"
#include "platform/joystick/virtual_joystick_data.h"

namespace plat {

void Joystick::OnPress(const UIPointer& p) { FollowPointer(p.position); }

void Joystick::OnDrag(const UIPointer& p) { FollowPointer(p.position); }

// The event system has no release hook for controls; the held flag it clears is enough.
void Joystick::Update() {
  if (!isPressed() && input_ != glm::vec2(0.f)) SetInput(glm::vec2(0.f));
}

void Joystick::OnDisable() {
  Selectable::OnDisable();
  SetInput(glm::vec2(0.f));
}

void Joystick::FollowPointer(glm::vec2 pixel) {
  const RectTransform& area = rectTransform();
  glm::vec2 local;
  if (!area.ScreenPointToLocalPoint(pixel, local)) return;
  const UIRect r = area.rect();
  const glm::vec2 half = r.size() * 0.5f;
  if (half.x <= 0.f || half.y <= 0.f) return;
  // In half-sizes from the centre: on a 200 by 100 rectangle, an offset of (50, 25) gives (0.5,
  // 0.5).
  glm::vec2 raw = (local - r.center()) / half;
  if (axisOptions == AxisOptions::Horizontal) raw.y = 0.f;
  if (axisOptions == AxisOptions::Vertical) raw.x = 0.f;
  const float length = glm::length(raw);
  if (length <= deadZone)
    raw = glm::vec2(0.f);
  else if (length > 1.f)
    raw /= length;
  SetInput(raw);
}

void Joystick::SetInput(glm::vec2 input) {
  if (handle) {
    const glm::vec2 half = rectTransform().rect().size() * 0.5f;
    handle->SetAnchoredPosition(input * half * handleRange);
  }
  // The knob is placed before this test, so it is refreshed even when the deflection is unchanged.
  if (input == input_) return;
  input_ = input;
  if (output) output->SetJoystick(input_);
}

}  // namespace plat
