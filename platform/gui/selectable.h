#pragma once
// Selectable: the base of the controls that react to the pointer (Button,
// Toggle, Slider). A press that lands on the control's node, or on any graphic
// below it, goes to the nearest control above the hit; while pressed the
// control shrinks to pressedScale about its pivot and its target graphic is
// tinted. A non-interactable control, or one under a CanvasGroup that is not
// interactable, still blocks the pointer but does not react and shows the
// disabled tint.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/gui/ui_pointer.h"

namespace plat {

class Graphic;
class RectTransform;

class Selectable : public Component {
 public:
  bool interactable = true;
  // The graphic that shows the state; the Graphic on the same node when left null.
  Graphic* targetGraphic = nullptr;
  glm::vec4 normalColor{1.f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.92f;

  // Own flag and every CanvasGroup above.
  bool IsInteractable() const;
  // Held down by a pointer (whether or not it is still over the control).
  bool isPressed() const { return pressed_; }
  RectTransform& rectTransform() const;

  // Applies the look of the current state; the frame builder calls it every frame.
  void ApplyVisuals();

  // --- Called by the UIEventSystem ---
  void PointerPressed(const UIPointer& p);
  void PointerDragged(const UIPointer& p, bool inside);
  // `click`: released over the control (within the slop), not cancelled, still interactable.
  void PointerReleased(const UIPointer& p, bool click);

 protected:
  void Awake() override;
  void OnDisable() override;

  // Keeps state-dependent parts of the look in step (a toggle's check mark).
  virtual void OnApplyVisuals() {}
  virtual void OnPress(const UIPointer& /*p*/) {}
  virtual void OnDrag(const UIPointer& /*p*/) {}
  virtual void OnClick(const UIPointer& /*p*/) {}

 private:
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace plat
