#pragma once
// TouchArea: an interface node whose pointer events (down, up, click, on it or
// on anything drawn below it) go to the process-wide touch-area event, with
// the area as the touched node. Its node needs a raycast target to be hit
// (an image, possibly transparent).
#include "platform/gui/ui_pointer.h"
#include "platform/publisher/interface_node.h"
#include "platform/publisher/touch_area_listener.h"

namespace plat {

class TouchArea : public InterfaceNode {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Relay(Node& hit, const UIPointer& pointer, PointerEventKind kind);
};

}  // namespace plat
