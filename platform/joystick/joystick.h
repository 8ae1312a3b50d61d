#pragma once
// Joystick: an on-screen stick. A finger that presses the stick's rectangle
// (its node needs a raycast graphic, the base ring) holds it; while held, the
// deflection is the finger's offset from the rectangle's centre in half-sizes
// of the rectangle, kept inside the unit circle, and the knob follows it.
// Letting go (or the stick going inactive) puts it back to rest.
//
//   Joystick& stick = base.AddComponent<Joystick>();
//   stick.handle = &knob.GetComponent<RectTransform>();
//   float turn = stick.Horizontal();  // -1..1
#include <glm/glm.hpp>
#include <memory>

#include "platform/gui/selectable.h"

namespace plat {

class RectTransform;
class VirtualJoystickData;

class Joystick : public Selectable {
 public:
  enum class AxisOptions { Both, Horizontal, Vertical };

  // A held stick keeps its size, or the finger's offset would change under it.
  Joystick() { pressedScale = 1.f; }

  RectTransform* handle = nullptr;  // the knob, a child anchored at the stick's centre
  float handleRange = 1.f;          // how far the knob travels, in half-sizes of the stick
  float deadZone = 0.f;             // deflections up to this length read as rest
  AxisOptions axisOptions = AxisOptions::Both;
  // Receives the deflection on every change, for readers that only share the asset.
  std::shared_ptr<VirtualJoystickData> output;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  glm::vec2 Direction() const { return input_; }

 protected:
  void OnPress(const UIPointer& p) override;
  void OnDrag(const UIPointer& p) override;
  void Update() override;
  void OnDisable() override;

 private:
  void FollowPointer(glm::vec2 pixel);
  void SetInput(glm::vec2 input);
  glm::vec2 input_{0.f};
};

}  // namespace plat
