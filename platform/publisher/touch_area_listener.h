#pragma once
// The process-wide touch-area event: every pointer event on an interface node
// marked as a touch area is reported here with the node (and so its id), the
// kind of pointer event and the pointer's data. Screens listen while they
// care, instead of wiring each area's callbacks by hand.
#include <glm/glm.hpp>

#include "platform/core/event.h"

namespace plat {

class InterfaceNode;

enum class PointerEventKind { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit };

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.f};  // pixels, origin bottom-left
};

struct TouchAreaListener {
  // Per thread like the other static events: it must go before the thread's
  // event registry does, which a plain static outlives at exit.
  // Defined inline, as the others are, so every file that touches it sets it up itself.
  static inline thread_local Event<InterfaceNode&, PointerEventKind, const PointerEventData&> OnTouchAreaEvent{
      "TouchAreaListener.OnTouchAreaEvent"};
  static void Report(InterfaceNode& area, PointerEventKind kind, const PointerEventData& data) {
    OnTouchAreaEvent.Raise(area, kind, data);
  }
};

}  // namespace plat
