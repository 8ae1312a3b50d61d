/*
 * While enabled, listens to the pointer events of the whole interface and passes on those that hit
 * its own node or one below it. Subscriptions are keyed by this object, so OnDisable drops them
 * without keeping handles.
 */
#include "platform/publisher/touch_area.h"

#include "platform/core/node.h"
#include "platform/gui/ui_event_system.h"

namespace plat {

void TouchArea::OnEnable() {
  InterfaceNode::OnEnable();
  UIEventSystem::OnPointerDown.Subscribe(this, [this](Node& n, const UIPointer& p) {
    Relay(n, p, PointerEventKind::PointerDown);
  });
  UIEventSystem::OnPointerUp.Subscribe(this, [this](Node& n, const UIPointer& p) {
    Relay(n, p, PointerEventKind::PointerUp);
  });
  UIEventSystem::OnPointerClick.Subscribe(this, [this](Node& n, const UIPointer& p) {
    Relay(n, p, PointerEventKind::PointerClick);
  });
}

void TouchArea::OnDisable() {
  InterfaceNode::OnDisable();
  UIEventSystem::OnPointerDown.Unsubscribe(this);
  UIEventSystem::OnPointerUp.Unsubscribe(this);
  UIEventSystem::OnPointerClick.Unsubscribe(this);
}

void TouchArea::Relay(Node& hit, const UIPointer& pointer, PointerEventKind kind) {
  // Each enabled area filters for itself, so a hit on an area placed directly under another is
  // reported by both.
  if (&hit != &node() && !hit.IsChildOf(&node())) return;
  TouchAreaListener::Report(*this, kind, PointerEventData{pointer.fingerId, pointer.position});
}

}  // namespace plat
