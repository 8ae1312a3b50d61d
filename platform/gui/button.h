#pragma once
// Button: raises onClick when a press that began on it is released over it
// (within a small slop), unless the touch was cancelled or the button stopped
// being interactable meanwhile.
#include "platform/core/event.h"
#include "platform/gui/selectable.h"

namespace plat {

class Button : public Selectable {
 public:
  Event<> onClick{"Button.onClick"};

 protected:
  void OnClick(const UIPointer& /*p*/) override { onClick.Raise(); }
};

}  // namespace plat
