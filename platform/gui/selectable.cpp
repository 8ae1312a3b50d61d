/*
 * Reduces pointer calls to two flags, held and inside, and derives the whole look from them in
 * ApplyVisuals. Each pointer call updates the flags and refreshes the look before it runs the
 * subclass hook, so a hook already sees the new state.
 */
#include "platform/gui/selectable.h"

#include "platform/core/node.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_event_system.h"

namespace plat {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(node()); }

RectTransform& Selectable::rectTransform() const {
  if (auto* rt = node().GetComponent<RectTransform>()) return *rt;
  return node().AddComponent<RectTransform>();
}

void Selectable::Awake() {
  // The call is made for its side effect: it adds a RectTransform when the node has none.
  rectTransform();
  if (!targetGraphic) targetGraphic = node().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // A control that goes away mid-press forgets the press; nothing clicks later.
  if (auto* es = UIEventSystem::Find()) es->Forget(this);
  pressed_ = inside_ = false;
  ApplyVisuals();
}

void Selectable::ApplyVisuals() {
  // A held control whose pointer has slid off looks released, and shrinks again if the pointer
  // comes back before release.
  const bool down = pressed_ && inside_;
  if (auto* rt = node().GetComponent<RectTransform>()) rt->SetFeedbackScale(down ? pressedScale : 1.f);
  if (targetGraphic) targetGraphic->SetTint(!IsInteractable() ? disabledColor : (down ? pressedColor : normalColor));
  OnApplyVisuals();
}

void Selectable::PointerPressed(const UIPointer& p) {
  pressed_ = inside_ = true;
  ApplyVisuals();
  OnPress(p);
}

void Selectable::PointerDragged(const UIPointer& p, bool inside) {
  inside_ = inside;
  ApplyVisuals();
  OnDrag(p);
}

void Selectable::PointerReleased(const UIPointer& p, bool click) {
  pressed_ = inside_ = false;
  ApplyVisuals();
  if (click) OnClick(p);
}

}  // namespace plat
